#pragma once
// The hose-selection label exchange of a Kivo register: the labels block and the two replies.
#include <string>
#include <vector>

// The two stage labels of a Kivo's hose selection.
struct StageLabels {
    std::string stage1, stage2;
};

// 12 characters: each stage label cut or blank-filled to 6, the whole upper-cased.
std::string HoseLabelsBlock(const std::string& sStage1, const std::string& sStage2);

// What one reply of the exchange gives: the traffic-log lines it writes and, when the exchange
// cannot go on, the reason shown after "Transmit failed:" (empty when it may).
struct KivoReplyCheck {
    std::vector<std::string> lines;
    std::string refusal;
};
// The reply to "~s".
KivoReplyCheck CheckLabelCommandReply(const std::string& sReply);
// The reply to the labels block.
KivoReplyCheck CheckLabelsReply(const std::string& sBlock, const std::string& sReply);
