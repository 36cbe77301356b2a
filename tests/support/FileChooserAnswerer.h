#pragma once

#include <wx/string.h>
#include <wx/timer.h>

typedef struct _GtkFileChooser GtkFileChooser;

/// Answers the GTK file choosers that appear while it exists, as a user would: with `path`
/// (confirming a replacement when GTK asks), with Cancel when `path` is empty, or with what
/// each proposes. Keeps what
/// the last chooser showed. File choosers run modally, so it polls from a timer.
class FileChooserAnswerer {
public:
    explicit FileChooserAnswerer(const wxString& path);
    /// Answers with the folder and name each chooser proposes.
    struct AsProposed {};
    explicit FileChooserAnswerer(AsProposed);
    ~FileChooserAnswerer();

    int Answered() const { return m_answered; }
    const wxString& Title() const { return m_title; }
    const wxString& ProposedFolder() const { return m_folder; }
    const wxString& ProposedName() const { return m_name; }

private:
    void Poll();
    void Answer(GtkFileChooser* chooser);

    wxString m_path;
    bool m_asProposed = false;
    wxTimer m_timer;
    GtkFileChooser* m_seen = nullptr;             // the chooser whose proposal was recorded
    GtkFileChooser* m_answeredChooser = nullptr;  // answered, and still on screen
    int m_answered = 0;
    wxString m_title, m_folder, m_name;
};
