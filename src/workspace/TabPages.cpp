#include "workspace/TabPages.h"

#include <QVBoxLayout>
#include <array>

namespace {

// What each built tab asks for with the window's fonts (the lists in the fixed-pitch font), in the
// larger of its two layouts.
const std::array<TabDeclaration, kTabCount> kTabs = {{
    {"Product Labels", {838, 450}},
    {"Prices", {742, 416}},
    {"Ticket Header/Footer", {763, 446}},
    {"Ticket Print", {596, 444}},
    {"Special Charges", {536, 322}},
    {"Calibration", {1060, 432}},
    {"Debug", {959, 322}},
    {"Ostrel", {679, 349}},
    {"Taxes", {609, 182}},
    {"Totalizer", {600, 160}},
    {"Kivo Only", {692, 156}},
}};

} // namespace

const TabDeclaration& DeclarationOf(Tab tab) { return kTabs[std::size_t(tab)]; }

TabPage::TabPage(Tab tab, QWidget* parent)
    : QWidget(parent), declared_(DeclarationOf(tab).size), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
}

void TabPage::Hold(QWidget& tab)
{
    layout_->addWidget(&tab);
    // Shown now, not on the next turn of the event loop: the tab is on screen the moment it is visited.
    tab.show();
}
