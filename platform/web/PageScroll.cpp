#include "web/PageScroll.h"

#include "desktop/Trace.h"

#include <webkit2/webkit2.h>
#include <wx/log.h>

#include <charconv>
#include <cmath>

namespace {

constexpr char kWorld[] = "orvante-scroll";
constexpr char kHandler[] = "orvanteScroll";

// The landmarks are the elements that carry a page's text in parts (the outline's tags) and the
// elements with an id. Boxes fixed to the view, or stuck to it, do not move with the page, and
// what a box that scrolls by itself holds moves with that box: neither is in the outline. The
// outline is built again at most every 100 ms, or ten times as long as it took, when the layout
// changes, and at once when the page is scrolled after its height changed. The scroll is heard
// on the window as it comes down to the document, before any listener of the page's own.
constexpr char kScript[] = R"js((() => {
const handler = window.webkit.messageHandlers.orvanteScroll;
const tags = new Set(['ARTICLE', 'ASIDE', 'BLOCKQUOTE', 'DD', 'DT', 'FIGURE', 'FOOTER', 'H1', 'H2', 'H3', 'H4', 'H5',
                      'H6', 'HEADER', 'LI', 'MAIN', 'NAV', 'P', 'PRE', 'SECTION', 'TABLE', 'TR']);
const kMaxLandmarks = 20000, kMaxVisited = 200000;
const root = () => document.scrollingElement || document.documentElement;
let toldHeight = -1, timer = 0, cost = 0;
function outline() {
  const r = root(), y = scrollY;
  const lines = [Math.max(0, r.scrollHeight - r.clientHeight) + '\t' + r.clientHeight];
  toldHeight = r.scrollHeight;
  const stack = document.body ? [document.body, -1] : [];
  let visited = 0, count = 0;
  while (stack.length && count < kMaxLandmarks && visited++ < kMaxVisited) {
    const parent = stack.pop(), element = stack.pop();
    const style = getComputedStyle(element);
    if (style.display === 'none' || style.position === 'fixed' || style.position === 'sticky') continue;
    let index = parent;
    if (tags.has(element.tagName) || element.id) {
      const box = element.getBoundingClientRect();
      const height = box.width > 0 || box.height > 0 ? Math.round(box.height) : -1;
      lines.push(parent + '\t' + element.localName + '\t' + encodeURIComponent(element.id.slice(0, 128)) + '\t' +
                 Math.round(box.top + y) + '\t' + height);
      index = count++;
    }
    if (element !== document.body && /auto|scroll/.test(style.overflowY) &&
        element.scrollHeight > element.clientHeight) continue;
    for (let child = element.lastElementChild; child; child = child.previousElementSibling) stack.push(child, index);
  }
  return lines.join('\n');
}
function tell() {
  clearTimeout(timer);
  timer = 0;
  const start = performance.now();
  const text = outline();
  cost = performance.now() - start;
  handler.postMessage('o\n' + text);
}
function soon() { if (!timer) timer = setTimeout(tell, Math.max(100, 10 * cost)); }
addEventListener('scroll', event => {
  if (event.target !== document) return;
  if (timer || root().scrollHeight !== toldHeight) tell();
  handler.postMessage('s\t' + scrollY + '\t' + (performance.timeOrigin + performance.now()));
}, {passive: true, capture: true});
addEventListener('DOMContentLoaded', () => {
  const observer = new ResizeObserver(soon);
  observer.observe(document.documentElement);
  if (document.body) observer.observe(document.body);
  tell();
});
addEventListener('load', soon);
addEventListener('resize', soon);
})();)js";

// An outline at its most landmarks, ids at their longest, is well within.
constexpr std::size_t kMaxMessage = 16 << 20;

double Now() { return static_cast<double>(g_get_real_time()) / 1000.0; }

bool ReadNumber(const std::string& text, std::size_t from, std::size_t to, double& value)
{
    const char* const end = text.data() + to;
    const auto [stop, error] = std::from_chars(text.data() + from, end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

CPageScroll::CPageScroll(WebKitWebView* view, ScrolledListener scrolled, OutlineListener outline)
    : m_view(view),
      m_scrolled(std::move(scrolled)),
      m_outline(std::move(outline))
{
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    // A view made related to another shares its content manager, which then has the handler.
    if (!webkit_user_content_manager_register_script_message_handler_in_world(content, kHandler, kWorld)) {
        wxLogTrace(kTraceMask, "scrolling together: the view's content manager is another view's");
        return;
    }
    WebKitUserScript* script =
        webkit_user_script_new_for_world(kScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    m_messages.emplace(content, (std::string("script-message-received::") + kHandler).c_str(),
                       G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
                           JSCValue* value = webkit_javascript_result_get_js_value(result);
                           if (!jsc_value_is_string(value))
                               return;
                           gchar* text = jsc_value_to_string(value);
                           static_cast<CPageScroll*>(data)->OnMessage(text);
                           g_free(text);
                       }),
                       this);
}

void CPageScroll::OnInput(CUserScrolling::Input input) { m_user.OnInput(input, Now()); }

// The page's scroll bars lie along its right and bottom edges, drawn over the page or beside it.
void CPageScroll::OnPress(double x, double y)
{
    constexpr double kScrollBar = 24;
    GtkWidget* widget = GTK_WIDGET(m_view);
    const bool onScrollBar = x >= gtk_widget_get_allocated_width(widget) - kScrollBar ||
                             y >= gtk_widget_get_allocated_height(widget) - kScrollBar;
    m_pressX = x;
    m_pressY = y;
    m_user.OnInput(onScrollBar ? CUserScrolling::Input::PressOnScrollBar : CUserScrolling::Input::Press, Now());
}

// A hand that trembles in a click drags nothing.
void CPageScroll::OnDrag(double x, double y)
{
    constexpr double kThreshold = 4;
    if (std::abs(x - m_pressX) >= kThreshold || std::abs(y - m_pressY) >= kThreshold)
        m_user.OnInput(CUserScrolling::Input::Drag, Now());
}

void CPageScroll::OnCommitted()
{
    m_user.Forget();
    m_outline({});
}

void CPageScroll::ScrollTo(double top)
{
    m_user.Forget();
    // One function body, the place its argument: the engine compiles it once, where a script of
    // its own for each place would be compiled and kept anew at every step.
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "top", "d", top);
    webkit_web_view_call_async_javascript_function(m_view, "scrollTo({top, behavior: 'instant'})", -1,
                                                   g_variant_dict_end(&arguments), kWorld, nullptr, nullptr, nullptr,
                                                   nullptr);
}

// "s\t<top>\t<time>" for a scroll, "o\n<outline>" for the page's outline; a page that scrolls
// or lays out faster than it is read has its messages read in turn.
void CPageScroll::OnMessage(const std::string& message)
{
    if (message.size() > kMaxMessage)
        return;
    if (message.rfind("o\n", 0) == 0) {
        m_outline(message.substr(2));
        return;
    }
    const std::size_t second = message.find('\t', 2);
    double top = 0;
    double time = 0;
    if (message.rfind("s\t", 0) != 0 || second == std::string::npos || !ReadNumber(message, 2, second, top) ||
        !ReadNumber(message, second + 1, message.size(), time))
        return;
    m_scrolled(top, m_user.IsUsers(time));
}
