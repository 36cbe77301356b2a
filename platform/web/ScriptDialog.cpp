#include "web/ScriptDialog.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"
#include "web/NativeView.h"
#include "web/SignalConnection.h"

#include <webkit2/webkit2.h>
#include <wx/uri.h>

#include <string>
#include <vector>

namespace {

// A page may pass any amount of text; the dialog stays on screen.
constexpr int kLongestMessage = 1000;  // characters
constexpr int kMostLines = 20;

// One page's question on screen, from WebKit's asking to the dialog's end.
struct Question {
    WebKitWebView* view;
    WebKitScriptDialog* dialog;
    GtkWidget* entry = nullptr;  // a prompt's answer
    // Set by the first answer, so that the refusal OnDestroyed gives afterwards changes nothing.
    bool answered = false;
    std::vector<CSignalConnection> window;  // the dialog window's, which owns the question
};

std::string Text(int id) { return LoadResourceString(id).utf8_string(); }

// An address without a host, such as about:blank, or no address at all gets the untitled wording.
std::string TitleOf(WebKitWebView* view)
{
    const char* uri = webkit_web_view_get_uri(view);
    const wxString host = uri != nullptr ? wxURI(wxString::FromUTF8(uri)).GetServer() : wxString();
    return host.empty() ? Text(IDS_PAGE_DIALOG_UNTITLED)
                        : wxString::Format(LoadResourceString(IDS_PAGE_DIALOG_TITLE), host).utf8_string();
}

std::string MessageOf(WebKitScriptDialog* dialog)
{
    gchar* valid = g_utf8_make_valid(webkit_script_dialog_get_message(dialog), -1);
    const gchar* end = valid;
    int lines = 0;
    // Counts characters, not bytes, so the cut never splits one; stepping this way needs the valid
    // UTF-8 made above. With 25 short lines the loop stops just after the 20th line feed and the
    // ellipsis stands alone on the next line; a single line of exactly 1000 characters ends at its
    // terminator and gets none.
    for (int length = 0; *end != '\0' && length < kLongestMessage && lines < kMostLines; ++length) {
        lines += *end == '\n';
        end = g_utf8_next_char(end);
    }
    std::string message(valid, static_cast<std::size_t>(end - valid));
    if (*end != '\0')
        message += "\xE2\x80\xA6";
    g_free(valid);
    return message;
}

void Answer(Question& question, bool accepted)
{
    if (question.answered)
        return;
    question.answered = true;
    switch (webkit_script_dialog_get_dialog_type(question.dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        webkit_script_dialog_confirm_set_confirmed(question.dialog, accepted);  // to leave, for the latter
        if (CNativeView* native = CNativeView::Of(question.view);
            native != nullptr && !accepted &&
            webkit_script_dialog_get_dialog_type(question.dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
            native->OnStayed();
        break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
        // The entry is read only on acceptance, which comes from OnResponse while the window still
        // stands; a refusal may come while it is being destroyed. With no text set, the page's
        // script gets null.
        if (accepted)
            webkit_script_dialog_prompt_set_text(question.dialog, gtk_entry_get_text(GTK_ENTRY(question.entry)));
        break;
    default: break;
    }
    webkit_script_dialog_close(question.dialog);
}

void OnResponse(GtkDialog* window, gint response, gpointer data)
{
    // Escape and the close button arrive with another response code and count as refusal.
    // Destroying the window runs OnDestroyed, which deletes the question, so data must not be used
    // after that.
    Answer(*static_cast<Question*>(data), response == GTK_RESPONSE_OK);
    gtk_widget_destroy(GTK_WIDGET(window));
}

void OnDestroyed(GtkWidget*, gpointer data)
{
    auto* question = static_cast<Question*>(data);
    Answer(*question, false);
    g_object_unref(question->view);
    webkit_script_dialog_unref(question->dialog);
    // Ends the signal connections too, including the one now being emitted, which GLib allows.
    delete question;
}

// GTK wraps only at spaces by default, and a run without any would widen the dialog past the
// screen.
void WrapAnywhere(GtkMessageDialog* window)
{
    GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(window)));
    for (GList* child = children; child != nullptr; child = child->next)
        if (GTK_IS_LABEL(child->data))
            gtk_label_set_line_wrap_mode(GTK_LABEL(child->data), PANGO_WRAP_WORD_CHAR);
    // Only the list is the caller's to free; the children stay the container's.
    g_list_free(children);
}

// The page's site, named in the dialog's own text above what the page says: a title bar cuts a
// long title, and without a window manager there is none. It wraps only where the screen is
// narrower than it. A screen reader names the dialog by it too, where the toolkit would say
// only what kind of message it is.
void NameTheSite(GtkMessageDialog* window, const std::string& site)
{
    GtkWidget* heading = gtk_label_new(site.c_str());
    PangoAttrList* bold = pango_attr_list_new();
    pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    gtk_label_set_attributes(GTK_LABEL(heading), bold);
    pango_attr_list_unref(bold);
    gtk_label_set_line_wrap(GTK_LABEL(heading), TRUE);
    GtkWidget* area = gtk_message_dialog_get_message_area(window);
    gtk_box_pack_start(GTK_BOX(area), heading, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(area), heading, 0);
    gtk_widget_show(heading);

    AtkObject* dialog = gtk_widget_get_accessible(GTK_WIDGET(window));
    AtkObject* label = gtk_widget_get_accessible(heading);
    atk_object_set_name(dialog, site.c_str());
    atk_object_add_relationship(dialog, ATK_RELATION_LABELLED_BY, label);
    atk_object_add_relationship(label, ATK_RELATION_LABEL_FOR, dialog);
}

void AddPromptEntry(GtkMessageDialog* window, Question& question)
{
    question.entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(question.entry), webkit_script_dialog_prompt_get_default_text(question.dialog));
    // Enter in the entry presses the default button, OK.
    gtk_entry_set_activates_default(GTK_ENTRY(question.entry), TRUE);
    gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(window)), question.entry);
    gtk_widget_show(question.entry);
}

}  // namespace

GtkWidget* ShowScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog)
{
    const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
    const bool leaving = type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
    // WebKit's sentence before a page is left is its own, in English; browsers show no page's text there.
    std::string message = leaving ? Text(IDS_LEAVE_PAGE_ASK) : MessageOf(dialog);
    std::string details;
    if (const std::size_t feed = message.find('\n'); leaving && feed != std::string::npos) {
        details = message.substr(feed + 1);
        message.resize(feed);
    }
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    GtkWidget* window =
        gtk_message_dialog_new(GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr,
                               static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               type == WEBKIT_SCRIPT_DIALOG_ALERT ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION,
                               GTK_BUTTONS_NONE, "%s", message.c_str());
    if (!details.empty())
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(window), "%s", details.c_str());
    const std::string site = TitleOf(view);
    gtk_window_set_title(GTK_WINDOW(window), site.c_str());
    gtk_window_set_role(GTK_WINDOW(window), "page-dialog");
    NameTheSite(GTK_MESSAGE_DIALOG(window), site);
    WrapAnywhere(GTK_MESSAGE_DIALOG(window));
    if (type != WEBKIT_SCRIPT_DIALOG_ALERT)
        gtk_dialog_add_button(GTK_DIALOG(window), Text(leaving ? IDS_STAY_ON_PAGE : IDS_PAGE_DIALOG_CANCEL).c_str(),
                              GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(window), Text(leaving ? IDS_LEAVE_PAGE : IDS_PAGE_DIALOG_OK).c_str(),
                          GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(window), GTK_RESPONSE_OK);

    auto* question =
        new Question{WEBKIT_WEB_VIEW(g_object_ref(view)), webkit_script_dialog_ref(dialog), nullptr, false, {}};
    if (type == WEBKIT_SCRIPT_DIALOG_PROMPT)
        AddPromptEntry(GTK_MESSAGE_DIALOG(window), *question);
    question->window.emplace_back(window, "response", G_CALLBACK(OnResponse), question);
    question->window.emplace_back(window, "destroy", G_CALLBACK(OnDestroyed), question);
    gtk_window_present(GTK_WINDOW(window));
    return window;
}
