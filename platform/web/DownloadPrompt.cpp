#include "web/DownloadPrompt.h"

#include "desktop/ModalWindows.h"
#include "desktop/PercentEncoding.h"
#include "desktop/SystemError.h"
#include "res/Resource.h"
#include "resources/AppMessageBox.h"
#include "resources/ResourceLoader.h"
#include "web/DownloadProgress.h"
#include "web/NativeView.h"
#include "web/SignalConnection.h"

#include <webkit2/webkit2.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kLongestExtension = 32;  // bytes, the dot included

// Whichever slash a server uses, on this system or another.
bool IsFolderSeparator(char c) { return c == '/' || c == '\\'; }

// One download from its start to its end; owned by the download object.
struct Transfer {
    std::vector<CSignalConnection> signals;  // the download's
    std::string target;                      // the file the user chose
    std::string partial;                     // the hidden file receiving the data, once there is one
    bool failed = false;
    wxString failure;                       // why it failed, for the user; empty when cancelled
    CDownloadProgress* progress = nullptr;  // shown while the data flows
};

void ReportFailure(const std::string& target, const wxString& reason)
{
    AfxMessageBox(wxString::Format(LoadResourceString(IDS_DOWNLOAD_FAILED), wxString::FromUTF8(target.c_str())),
                  reason);
}

wxString ReasonOf(const GError* error)
{
    if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION))
        return LoadResourceString(IDS_DOWNLOAD_NOT_WRITTEN);
    if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_NETWORK))
        return LoadResourceString(IDS_DOWNLOAD_CUT_OFF);
    return LoadResourceString(IDS_DOWNLOAD_ERROR);
}

void CloseProgress(Transfer& transfer)
{
    if (transfer.progress != nullptr)
        transfer.progress->Destroy();
    transfer.progress = nullptr;
}

void OnFailed(WebKitDownload*, GError* error, gpointer data)
{
    auto* transfer = static_cast<Transfer*>(data);
    transfer->failed = true;
    if (!g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
        transfer->failure = ReasonOf(error);
    CloseProgress(*transfer);
    if (!transfer->partial.empty())
        std::remove(transfer->partial.c_str());
    // Told once the transfer had somewhere to go (else when the save dialog closes); the user's
    // own Cancel needs no word.
    if (!transfer->failure.empty() && !transfer->target.empty()) {
        const std::string target = transfer->target;
        const wxString reason = transfer->failure;
        wxTheApp->CallAfter([target, reason] { ReportFailure(target, reason); });
    }
}

// Emitted after "failed" as well, so only a transfer that did not fail is kept.
void OnFinished(WebKitDownload*, gpointer data)
{
    auto* transfer = static_cast<Transfer*>(data);
    CloseProgress(*transfer);
    if (transfer->failed || transfer->partial.empty())
        return;
    if (std::rename(transfer->partial.c_str(), transfer->target.c_str()) != 0) {
        const int error = errno;
        std::remove(transfer->partial.c_str());
        ReportFailure(transfer->target, SystemErrorText(error));
        return;
    }
    // The progress box has gone; the status bar says where the file went.
    if (auto* frame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow()); frame != nullptr && frame->GetStatusBar())
        frame->SetStatusText(
            wxString::Format(LoadResourceString(IDS_DOWNLOAD_SAVED), wxString::FromUTF8(transfer->target.c_str())), 0);
}

void StartTransfer(WebKitDownload* download, Transfer& transfer, const wxString& chosen)
{
    transfer.target = chosen.utf8_string();
    std::string partial = wxFileName(chosen).GetPath().utf8_string() + "/.orvante-download-XXXXXX";
    const int fd = mkstemp(partial.data());
    if (fd < 0) {
        const int error = errno;
        webkit_download_cancel(download);
        ReportFailure(transfer.target, SystemErrorText(error));
        return;
    }
    close(fd);
    transfer.partial = partial;
    gchar* uri = g_filename_to_uri(partial.c_str(), nullptr, nullptr);
    webkit_download_set_allow_overwrite(download, TRUE);  // over the placeholder just made
    webkit_download_set_destination(download, uri);
    g_free(uri);
    transfer.progress = new CDownloadProgress(wxTheApp->GetTopWindow(), download, wxFileName(chosen).GetFullName());
}

void AskForDestination(WebKitDownload* download, Transfer& transfer, const std::string& suggested)
{
    // One dialog at a time: a download arriving while any is open is dropped.
    if (IsModalWindowShown()) {
        webkit_download_cancel(download);
        return;
    }
    const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    const char* folder = downloads != nullptr ? downloads : g_get_home_dir();
    const long longest = pathconf(folder, _PC_NAME_MAX);
    const std::string name =
        ProposeDownloadFileName(suggested, longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX);
    wxFileDialog dialog(wxTheApp->GetTopWindow(), _("Save As"), wxString::FromUTF8(folder), wxString::FromUTF8(name),
                        "*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const bool accepted = dialog.ShowModal() == wxID_OK;
    // The server may have dropped the connection while the dialog was open.
    if (transfer.failed) {
        if (accepted && !transfer.failure.empty())
            ReportFailure(dialog.GetPath().utf8_string(), transfer.failure);
        return;
    }
    if (accepted)
        StartTransfer(download, transfer, dialog.GetPath());
    else
        webkit_download_cancel(download);
}

// Answered later, from the event loop: WebKit holds the transfer until a destination is set or
// the download is cancelled, and a modal dialog must not run inside WebKit's signal.
gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer data)
{
    auto* transfer = static_cast<Transfer*>(data);
    g_object_ref(download);
    const std::string name = suggested != nullptr ? suggested : "";
    wxTheApp->CallAfter([download, transfer, name] {
        AskForDestination(download, *transfer, name);
        g_object_unref(download);
    });
    return TRUE;
}

// Only a download that a click of the user's asked for gets a question; a page's own are
// dropped without a word, so that no page can flood the user with save dialogs.
void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer)
{
    CNativeView* native = CNativeView::Of(webkit_download_get_web_view(download));
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    if (native == nullptr || !native->Policy().AdmitDownload(uri != nullptr ? uri : "")) {
        webkit_download_cancel(download);
        return;
    }
    auto* transfer = new Transfer;
    g_object_set_data_full(G_OBJECT(download), "orvante-transfer", transfer,
                           [](gpointer data) { delete static_cast<Transfer*>(data); });
    transfer->signals.emplace_back(download, "decide-destination", G_CALLBACK(OnDecideDestination), transfer);
    transfer->signals.emplace_back(download, "failed", G_CALLBACK(OnFailed), transfer);
    transfer->signals.emplace_back(download, "finished", G_CALLBACK(OnFinished), transfer);
}

}  // namespace

void AskBeforeEveryDownload(WebKitWebContext* context)
{
    // For as long as the program runs.
    static std::vector<CSignalConnection> started;
    started.emplace_back(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

bool IsForbiddenInFileName(char c) { return IsFolderSeparator(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool NamesUnsafeFile(const std::string& disposition)
{
    // What is no escape stays as it stands, so the decoded text holds every character sent too.
    std::string decoded;
    DecodePercentEscapes(disposition, decoded);
    return std::any_of(decoded.begin(), decoded.end(), IsForbiddenInFileName);
}

std::string ProposeDownloadFileName(const std::string& suggested, std::size_t longest)
{
    // Only the last path component counts, whichever slash the server used.
    const auto separator = std::find_if(suggested.rbegin(), suggested.rend(), IsFolderSeparator);
    std::string clean;
    std::copy_if(separator.base(), suggested.end(), std::back_inserter(clean),
                 [](char c) { return !IsForbiddenInFileName(c); });
    const std::size_t first = clean.find_first_not_of(". ");
    clean = first == std::string::npos ? std::string() : clean.substr(first);
    clean.erase(clean.find_last_not_of(' ') + 1);
    return clean.empty() ? "download" : ShortenFileName(clean, longest);
}

std::string ShortenFileName(const std::string& name, std::size_t longest)
{
    if (name.size() <= longest)
        return name;
    // The extension tells what the file is, so the stem gives way. An "extension" longer than
    // any real one belongs to the name and is cut with it.
    const std::size_t dot = name.rfind('.');
    std::size_t extension = dot == std::string::npos || dot == 0 ? 0 : name.size() - dot;
    if (extension > std::min(kLongestExtension, longest / 2))
        extension = 0;
    std::size_t cut = longest - extension;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;  // never split a UTF-8 sequence
    return name.substr(0, cut) + name.substr(name.size() - extension);
}
