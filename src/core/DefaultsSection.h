#pragma once
// What the defaults command works on and what it does.

// The sections the factory defaults refill (the defaults buttons of the tabs and "Defaults").
enum class DefaultsSection {
    All = 0,
    ProductLabels = 1,
    Pricing = 2,             // lstMoneyAmounts and lstPricing
    Header = 3,
    Footer = 4,
    TicketLines = 5,
    FeeLabels = 6,
    FeeAmounts = 7,
    CalibrationFactors = 8,
    DwellFactors = 9,
    CompensationTables = 10,
    ExtraLines = 11,
    ProductExtraLines = 12,  // the extra-line pairs and lstProductExtraLineText
    Taxes = 13,
};

// The command's action once the save question let it go on.
enum class DefaultsAction {
    LoadDefaults = 0,        // the factory values of the section
    Minimize = 1,            // ticket-line preset "Minimize"
    GetAll = 2,              // get all from the register
    GetCalibration = 3,      // get the calibration data from the register
    RemoveBlankLines = 4,    // ticket-line preset "Remove Blank Lines"
    CloneProduct = 5,        // clone a calibrated product
};
