#pragma once
// The developer tab's test-data fillers: "Set Test Cal Facs" refills the three calibration
// lists, "Set Test Labels" the 100 extra description lines and every product's extra-line pair.
// The values stay in the workspace until a send button of the workspace sends them.
class CommandHost;
class TabHost;
class VarnelData;
struct Services;

// Product p (1 to 99), d = p mod 10: factor "01.0d00", dwell "000.d", compensation table d.
void FillTestCalibrationLists(VarnelData& data);
// Line i: "EXTRA-LINE-#iii" and ten dots; product p starts at line p with p mod 4 lines (product
// 99: line 100 alone), and the per-product list is rebuilt (pairs without lines become 0 and 0).
void FillTestExtraLines(VarnelData& data);

// The button handlers: they take the busy flag, since the register commands read these lists;
// while another command holds it they log "System busy in <handler>()" and change nothing.
// Then the set tells the edit panes of the lists to close, it is marked modified and the
// lists' tab ("Calibration", "Product Labels") is shown.
void cmdSetTestCalFacs_Click(const Services& s, CommandHost& host, TabHost& tabs, VarnelData& data);
void cmdSetTestLabels_Click(const Services& s, CommandHost& host, TabHost& tabs, VarnelData& data);
