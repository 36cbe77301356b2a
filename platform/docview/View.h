#pragma once

#include <wx/docview.h>

/// A view of the framework: once its document is complete and its window made, the document
/// manager runs its initial update, once.
class CView : public wxView {
public:
    /// Runs OnInitialUpdate, the first time only.
    void RunInitialUpdate();
    /// Called once, when the view's window is first shown with its document complete.
    virtual void OnInitialUpdate() {}

private:
    bool m_bInitialUpdateDone = false;
};
