#pragma once
// The configuration report: a sectioned plain-text listing of a Varnel data file, for all data or
// for the sections of one tab, written into the print temp file for the print preview.
#include <string>
#include <vector>

#include "core/Platform.h"

class VarnelData;

// What the report takes from the main window's controls instead of from the file.
struct ReportExtras {
    std::string tax1, tax2;                  // txtTax1, txtTax2
    bool taxOnTax = false;                   // chkTax1 checked
    std::vector<std::string> sampleTicket;   // lstSampleTicket's items in list order
};

struct ReportLine {
    std::string text;
    bool suppressed = false;   // in a section that the section number does not select
};

// Section numbers: 0 all; 1 product labels and pricing with the secondary description lines;
// 2 product labels and pricing; 3 header and footer lines; 4 printed lines and the sample
// ticket; 5 special charges; 6 calibration data; 9 tax descriptions. Any other number selects
// nothing and the report is its header block alone.
//
// Every line of the report of the data-file image `image` (423 records of 80 bytes, read by
// record number only; missing records read as blanks), in order, each section's lines marked
// suppressed when not selected.
std::vector<ReportLine> DataReportLines(const std::string& image, int iSection, const ReportExtras& extras,
                                        const LocalDateTime& printDate);

// Writes the report of sDataFile for iSection into the print temp file, dated by the services'
// clock and letting the window run after every line. A missing or empty data file is reported
// in a box and leaves the print temp file alone; a print temp file that cannot be written is
// logged and removed. True when the whole report was written.
bool PrintDataFileReport(const Path& sDataFile, int iSection, const ReportExtras& extras,
                         const Services& services);

// What the two print commands need of the main window.
class ReportWindow {
public:
    virtual ~ReportWindow() = default;
    // The set to report.
    virtual const VarnelData& Data() = 0;
    // lstSampleTicket's items in list order.
    virtual std::vector<std::string> SampleTicketItems() = 0;
};

// The whole report (sArg empty; any other text does nothing), from the copy the set is saved
// to: the program folder + computer name + "-printdata.hex". True when the report was written.
bool PrintVRNData(ReportWindow& window, const std::string& sArg, const Services& services);
// The report of one tab's sections (iSection below 1 means all), from "-printtab.hex".
bool PrintVRNTab(ReportWindow& window, int iSection, const Services& services);
