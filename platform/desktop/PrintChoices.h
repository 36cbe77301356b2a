#pragma once

typedef struct _GtkPageSetup GtkPageSetup;
typedef struct _GtkPrintSettings GtkPrintSettings;
typedef struct _GtkWindow GtkWindow;
class wxString;

/// What the user chose in the print dialog or Print Setup last accepted: the printer, its
/// options, the paper and its orientation. Kept for the rest of the run, so that each print
/// dialog and each Print Setup starts from them.
class CPrintChoices {
public:
    /// The run's one set of choices.
    static CPrintChoices& OfRun();

    CPrintChoices(const CPrintChoices&) = delete;
    CPrintChoices& operator=(const CPrintChoices&) = delete;

    /// The printer and its options; null until something was chosen.
    GtkPrintSettings* Settings() const { return m_settings; }
    /// The paper and its orientation; null until something was chosen.
    GtkPageSetup* PageSetup() const { return m_pageSetup; }
    /// Keeps copies of what a dialog accepted.
    void Keep(GtkPrintSettings* settings, GtkPageSetup* pageSetup);

    /// Print Setup: the desktop's print dialog over `parent`, titled `title`, starting from what
    /// is kept; its choices are kept when the user accepts them. Nothing is printed.
    void RunSetupDialog(GtkWindow* parent, const wxString& title);

private:
    CPrintChoices() = default;
    ~CPrintChoices();

    GtkPrintSettings* m_settings = nullptr;
    GtkPageSetup* m_pageSetup = nullptr;
};
