/*
 * Wires each query button by its control name; the handlers keep references into LcrQueries, which
 * stay valid because that list is static.
 */
#include "devtools/LcrPage.h"

#include "devtools/ConsolePage.h"
#include "devtools/LcrFrames.h"
#include "devtools/ui_LcrPage.h"

LcrPage::LcrPage(ConsoleHost& console) : ui_(std::make_unique<Ui::LcrPage>())
{
    ui_->setupUi(this);
    for (const LcrQuery& query : LcrQueries())
        WireNamed(console, *this, query.control,
                  [&console, &query] { console.ExecuteSend(LcrFrame(query.registerNumber, query.data)); });
}

LcrPage::~LcrPage() = default;
