/*
 * Runs a view's initial update once, guarded by a flag.
 */
#include "docview/View.h"

void CView::RunInitialUpdate()
{
    if (m_bInitialUpdateDone)
        return;
    // Set before the call, so a nested RunInitialUpdate returns at once.
    m_bInitialUpdateDone = true;
    OnInitialUpdate();
}
