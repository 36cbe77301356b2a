#pragma once

#include "web/SignalConnection.h"

#include "resources/Dialog.h"

#include <cstdint>

class wxGauge;
class wxStaticText;
typedef struct _WebKitDownload WebKitDownload;

/// A small window beside the program's, for the length of one download: the file's name, how
/// much has arrived, and a Cancel button that stops the transfer. It goes by itself when the
/// download ends, however it ends.
class CDownloadProgress : public CDialog {
public:
    CDownloadProgress(wxWindow* parent, WebKitDownload* download, const wxString& fileName);
    ~CDownloadProgress() override;

    /// Whether the user stopped the transfer with Cancel.
    bool WasCancelled() const { return m_cancelled; }
    /// Brings the shown figures up to date with the transfer.
    void Update(std::uint64_t received, std::uint64_t total);

private:
    void OnCancel(wxCommandEvent& event);

    WebKitDownload* m_download;
    wxGauge* m_gauge;
    wxStaticText* m_amount;
    bool m_cancelled = false;
    CSignalConnection m_receivedData;
};
