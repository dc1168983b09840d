#pragma once
// The window's panes and views as the set's notices reach them, written down by the names of the
// window operations they stand for (ClearHeaderEdit, UpdateSampleHeaderFooter ...). A closed
// pane marks the set modified, as the window's panes do; a list without a pane closes nothing.
#include <string>
#include <vector>

#include "core/VarnelData.h"

inline const char* PaneClosedBy(ListId id)
{
    switch (id) {
    case ListId::ProductLabels: return "ClearProductLabelEdit";
    case ListId::Pricing: return "ClearPricingEdit";
    case ListId::Header: return "ClearHeaderEdit";
    case ListId::Footer: return "ClearFooterEdit";
    case ListId::FeeLabels: return "ClearFeeLabelEdit";
    case ListId::FeeAmounts: return "ClearFeeAmountEdit";
    case ListId::CalibrationFactors: return "ClearCalibrationFactorEdit";
    case ListId::DwellFactors: return "ClearDwellFactorEdit";
    case ListId::CompensationTables: return "ClearCompensationTableEdit";
    case ListId::ExtraLines: return "ClearExtraLineEdit";
    case ListId::ProductExtraLineText: return "ClearExtraProductLineEdit";
    default: return nullptr;   // no pane: nothing closes
    }
}

class NoticeRecorder {
public:
    NoticeRecorder(VarnelData& data, std::vector<std::string>& calls, bool& modified)
        : subscription_(data.Listen([&calls, &modified](const ModelNotice& n) {
              switch (n.event) {
              case ModelEvent::ListReplaced:
                  if (const char* pane = PaneClosedBy(n.list)) {
                      calls.push_back(pane);
                      modified = true;
                  }
                  break;
              case ModelEvent::HeaderFooterCleared: calls.push_back("ClearSampleHeaderFooter"); break;
              case ModelEvent::HeaderFooterRefilled: calls.push_back("UpdateSampleHeaderFooter"); break;
              case ModelEvent::TicketLineLoaded: calls.push_back("RefreshTicketLinesHoldingBusy"); break;
              }
          }))
    {
    }

private:
    Subscription subscription_;
};
