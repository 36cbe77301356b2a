#pragma once

#include "ScratchFolder.h"
#include "browser/DocumentPairingHost.h"
#include "docview/DocManager.h"
#include "pairing/EditionPairing.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <wx/image.h>

class CORVANTEView;

#include <functional>
#include <memory>

/// The looks of the View menu's look submenu, in its order.
inline constexpr int kMenuLooks[] = {ID_LOOK_WIN2000,         ID_LOOK_OFFICEXP,         ID_LOOK_WINXP,
                                     ID_LOOK_OFFICE2003,      ID_LOOK_VS2005,           ID_LOOK_VS2008,
                                     ID_LOOK_OFFICE2007_BLUE, ID_LOOK_OFFICE2007_BLACK, ID_LOOK_OFFICE2007_SILVER,
                                     ID_LOOK_OFFICE2007_AQUA};

/// The main frame as the application sets it up, on a profile of its own: document manager
/// with the one template, a fresh pairing state, and New handled as the application does.
class MainFrameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Reads the profile file back, as a new process would.
    void UseProfile();
    /// Creates and shows the main frame; with `settle`, waits until it is active and placed. The
    /// frame's start-up steps run when the test delivers them with RunStartUpStep, unless
    /// `startUpTimers` lets the frame's own timers run them.
    void OpenFrame(bool settle = true, bool startUpTimers = false);
    /// Delivers the start-up timer `id`'s event (IDT_OPEN_SECOND, IDT_ARM_MIRROR) to the frame,
    /// which handles it before this returns.
    void RunStartUpStep(int id);
    /// Opens the frame and runs the step that opens the second edition: with no document yet, it
    /// makes the Korean one, which swaps in the document menu. Returns once the Korean start
    /// page has loaded (when the stand-in site runs), so that nothing a load does comes later;
    /// tests of menus and bars start after it.
    void OpenFrameAndLetItSettle();
    /// Opens the frame and both editions' documents as the start does, the Korean one first and
    /// the English one by the 500 ms step, each returned once its start page has loaded.
    void OpenBothEditions();
    /// Issues look command `look` to the frame, as its menu item does.
    void Choose(int look);
    /// Makes the frame the active window, where simulated keys go.
    void ActivateFrame();
    /// Gives `window` of the frame the keyboard, and returns once GTK has it there and wx has
    /// told the window that lost it.
    void GiveTheKeyboardTo(wxWindow& window);
    /// The view of the `index`-th document, or null.
    CORVANTEView* ViewOf(std::size_t index) const;
    /// Sends `input` until `done` holds, up to three times: on a loaded machine the first event
    /// can reach the window before it has the focus. False when `done` never held.
    static bool SendUntil(const std::function<void()>& input, const std::function<bool()>& done);
    /// The message pane's text.
    wxString Prompt() const;
    /// Where the status bar's pane `index` is on screen, inside its borders.
    wxRect StatusPane(int index) const;
    /// The whole screen, as build/screenshots/<name>.png shows it, with the frame active and the
    /// pointer away from it, so that no button is lit and no prompt replaces the message.
    wxImage Screen(const wxString& name);

    const ScratchFolder m_profileFolder{"profile"};
    const wxString m_profile = wxString::FromUTF8(m_profileFolder.At("ORVANTE.conf"));
    std::unique_ptr<CDocManager> m_manager;
    CDocumentPairingHost m_host;
    std::unique_ptr<CEditionPairing> m_pairing;
    CMainFrame* m_frame = nullptr;
};
