/*
 * Keeps the log's lines, selection and scroll width, and passes each change on to the view if
 * there is one. Show replays that state into a new view, so lines logged earlier are not lost.
 */
#include "core/LogLines.h"

void LogLines::AddItem(const std::string& text)
{
    items_.push_back(text);
    if (view_)
        view_->AddItem(text);
}

void LogLines::Clear()
{
    items_.clear();
    selected_ = -1;
    if (view_)
        view_->Clear();
}

void LogLines::SelectLast()
{
    if (items_.empty())
        return;
    selected_ = int(items_.size()) - 1;
    if (view_)
        view_->SelectLast();
}

void LogLines::WidenScroll()
{
    widened_ = true;
    if (view_)
        view_->WidenScroll();
}

void LogLines::Show(LogList* view)
{
    view_ = view;
    if (!view_)
        return;
    view_->Clear();
    if (widened_)
        view_->WidenScroll();
    // The selected row was the last when it was selected; the lines after it came later.
    for (int i = 0; i < int(items_.size()); ++i) {
        view_->AddItem(items_[std::size_t(i)]);
        // LogList can select only its last row, so the selection is replayed mid-way: with
        // selected_ 2 of 5 rows, right after the third is added.
        if (i == selected_)
            view_->SelectLast();
    }
}

void LogLines::Hide(const LogList* view)
{
    if (view_ == view)
        view_ = nullptr;
}
