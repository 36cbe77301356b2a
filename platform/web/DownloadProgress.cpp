/*
 * Shows the progress of a WebKit download with a bar, an amount and a Cancel button. Each
 * received-data signal goes through OnReceivedData to Update, which redraws the bar and the
 * amount. The Cancel button and closing the window both lead to OnCancel, which asks WebKit to
 * stop but leaves the window open.
 */
#include "web/DownloadProgress.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <webkit2/webkit2.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kGaugeRange = 1000;

// Switches to megabytes at 1048576 bytes: 512000 bytes read "500 KB" and 1572864 read "1.5 MB".
wxString Amount(std::uint64_t bytes)
{
    const auto value = static_cast<double>(bytes);
    return bytes >= (1u << 20) ? wxString::Format("%.1f MB", value / 1048576.0)
                               : wxString::Format("%.0f KB", value / 1024.0);
}

void OnReceivedData(WebKitDownload* download, guint64, gpointer data)
{
    // There may be no response to ask for a length; 0 then tells Update that the total is unknown.
    WebKitURIResponse* response = webkit_download_get_response(download);
    static_cast<CDownloadProgress*>(data)->Update(webkit_download_get_received_data_length(download),
                                                  response != nullptr ? webkit_uri_response_get_content_length(response)
                                                                      : 0);
}

}  // namespace

CDownloadProgress::CDownloadProgress(wxWindow* parent, WebKitDownload* download, const wxString& fileName)
    : CDialog(parent, LoadResourceString(IDS_DOWNLOAD_TITLE), wxCAPTION),
      m_download(WEBKIT_DOWNLOAD(g_object_ref(download))),
      m_receivedData(download, "received-data", G_CALLBACK(OnReceivedData), this)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, fileName, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE), 0,
               wxEXPAND | wxALL, 10);
    m_gauge = new wxGauge(this, wxID_ANY, kGaugeRange, wxDefaultPosition, wxSize(320, -1));
    sizer->Add(m_gauge, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    m_amount = new wxStaticText(this, wxID_ANY, Amount(0));
    sizer->Add(m_amount, 0, wxALL, 10);
    auto* cancel = new wxButton(this, wxID_CANCEL, LoadResourceString(IDS_DOWNLOAD_CANCEL));
    sizer->Add(cancel, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CDownloadProgress::OnCancel, this, wxID_CANCEL);
    // The event is neither skipped nor answered by destroying the window, so closing acts just
    // like the Cancel button.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        wxCommandEvent event;
        OnCancel(event);
    });
    CentreOnParent();
    Show();
}

// Gives back the reference taken in the constructor, which keeps m_download valid for OnCancel as
// long as the dialog exists.
CDownloadProgress::~CDownloadProgress() { g_object_unref(m_download); }

void CDownloadProgress::Update(std::uint64_t received, std::uint64_t total)
{
    if (total > 0) {
        // Multiplying before dividing keeps the fraction in integer arithmetic: 300 of 1200 bytes
        // gives 300 * 1000 / 1200 = 250. The minimum holds the value within the gauge's range if
        // more arrives than was announced.
        m_gauge->SetValue(static_cast<int>(std::min<std::uint64_t>(received, total) * kGaugeRange / total));
        m_amount->SetLabel(Amount(received) + " / " + Amount(total));
    } else {
        // Without a total there is no fraction to show, so the bar only signals activity.
        m_gauge->Pulse();
        m_amount->SetLabel(Amount(received));
    }
}

void CDownloadProgress::OnCancel(wxCommandEvent&)
{
    // The flag makes repeated clicks or closes harmless: the download is cancelled once.
    if (m_cancelled)
        return;
    m_cancelled = true;
    webkit_download_cancel(m_download);
}
