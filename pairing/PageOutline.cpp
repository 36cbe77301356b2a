#include "pairing/PageOutline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// Splits off the text up to the next `separator`, or all of it.
std::string_view Take(std::string_view& text, char separator)
{
    const std::size_t end = text.find(separator);
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return field;
}

template <class Number> bool Read(std::string_view field, Number& value)
{
    const char* const end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value))
            return false;
    return error == std::errc() && stop == end && !field.empty();
}

// A place one step further down from `from`; 0 is left for no place.
std::uint64_t Extended(std::uint64_t from, std::string_view step)
{
    std::uint64_t digest = 14695981039346656037ull;  // FNV-1a
    const auto add = [&digest](unsigned char byte) { digest = (digest ^ byte) * 1099511628211ull; };
    for (int shift = 0; shift < 64; shift += 8)
        add(static_cast<unsigned char>(from >> shift));
    for (const char c : step)
        add(static_cast<unsigned char>(c));
    return digest != 0 ? digest : 1;
}

bool IsHeading(std::string_view tag) { return tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6'; }

// The places already given among one landmark's children. A heading's place counts the headings
// of its kind before it; any other landmark's counts those of its kind since the last heading,
// whose place it extends: in a page that runs headings and paragraphs on at one level, a
// paragraph keeps to its heading's part of the text even where an edition has more paragraphs in
// a part before it.
struct Children {
    std::unordered_map<std::string_view, int> headings;
    std::string heading;  // the last heading's step, if any
    std::unordered_map<std::string_view, int> sinceHeading;
};

}  // namespace

std::optional<CPageOutline> CPageOutline::Parse(std::string_view text)
{
    CPageOutline outline;
    outline.m_known = true;
    std::string_view head = Take(text, '\n');
    double viewHeight = 0;  // told, and not needed: the tops place the text
    if (!Read(Take(head, '\t'), outline.m_maxTop) || !Read(head, viewHeight))
        return std::nullopt;
    std::vector<Children> children(1);  // the page's own, then each landmark's
    while (!text.empty()) {
        std::string_view line = Take(text, '\n');
        Landmark landmark;
        std::string_view fields[5];  // parent, tag, id, top, height
        for (std::string_view& field : fields)
            field = Take(line, '\t');
        const int index = static_cast<int>(outline.m_landmarks.size());
        if (!line.empty() || outline.m_landmarks.size() >= kMaxLandmarks || !Read(fields[0], landmark.parent) ||
            landmark.parent < -1 || landmark.parent >= index || fields[1].empty() || !Read(fields[3], landmark.top) ||
            !Read(fields[4], landmark.height))
            return std::nullopt;
        landmark.id = fields[2];
        // Its step from its parent, which its places extend.
        Children& siblings = children[static_cast<std::size_t>(landmark.parent + 1)];
        const std::string tag(fields[1]);
        std::string step;
        if (IsHeading(tag)) {
            step = tag + ':' + std::to_string(siblings.headings[fields[1]]++);
            siblings.heading = step;
            siblings.sinceHeading.clear();
        } else {
            step = siblings.heading + (siblings.heading.empty() ? "" : "/") + tag + ':' +
                   std::to_string(siblings.sinceHeading[fields[1]]++);
        }
        const Landmark* parent =
            landmark.parent < 0 ? nullptr : &outline.m_landmarks[static_cast<std::size_t>(landmark.parent)];
        landmark.place = Extended(parent != nullptr ? parent->place : 0, step);
        if (!landmark.id.empty())
            landmark.anchored = Extended(0, '#' + landmark.id);
        else if (parent != nullptr && parent->anchored != 0)
            landmark.anchored = Extended(parent->anchored, step);
        outline.m_byPlace.emplace(landmark.place, index);
        // The first, where a page repeats an id.
        if (!landmark.id.empty())
            outline.m_byId.emplace(landmark.id, index);
        else if (landmark.anchored != 0)
            outline.m_byAnchored.emplace(landmark.anchored, index);
        outline.m_landmarks.push_back(std::move(landmark));
        children.emplace_back();
    }
    return outline;
}

int CPageOutline::InnermostAt(double y) const
{
    // Landmarks come in document order, so a later one around the line lies within an earlier.
    for (std::size_t i = m_landmarks.size(); i-- > 0;) {
        const Landmark& landmark = m_landmarks[i];
        if (landmark.height > 0 && landmark.top <= y && y < landmark.top + landmark.height)
            return static_cast<int>(i);
    }
    return -1;
}

int CPageOutline::FirstBelow(double y) const
{
    int below = -1;
    for (std::size_t i = 0; i < m_landmarks.size(); ++i) {
        const Landmark& landmark = m_landmarks[i];
        if (landmark.height >= 0 && landmark.top > y &&
            (below < 0 || landmark.top < m_landmarks[static_cast<std::size_t>(below)].top))
            below = static_cast<int>(i);
    }
    return below;
}

int CPageOutline::CounterpartOf(const Landmark& other) const
{
    if (!other.id.empty())
        if (const auto found = m_byId.find(other.id); found != m_byId.end())
            return found->second;
    if (other.anchored != 0)
        if (const auto found = m_byAnchored.find(other.anchored); found != m_byAnchored.end())
            return found->second;
    const auto found = m_byPlace.find(other.place);
    return found != m_byPlace.end() ? found->second : -1;
}

bool CPageOutline::Contains(int outer, int inner) const
{
    while (inner > outer)
        inner = m_landmarks[static_cast<std::size_t>(inner)].parent;
    return inner == outer;
}

double CorrespondingTop(const CPageOutline& from, double top, const CPageOutline& to)
{
    const auto clamped = [&to](double y) { return std::clamp(y, 0.0, std::max(to.MaxTop(), 0.0)); };
    const std::vector<CPageOutline::Landmark>& landmarks = from.Landmarks();
    const auto counterpart = [&](int mine) -> const CPageOutline::Landmark* {
        const int theirs = to.CounterpartOf(landmarks[static_cast<std::size_t>(mine)]);
        return theirs >= 0 ? &to.Landmarks()[static_cast<std::size_t>(theirs)] : nullptr;
    };
    // Either end of one page is that end of the other, whatever text stands there.
    if (top <= 0)
        return 0;
    if (from.MaxTop() > 0 && top >= from.MaxTop())
        return clamped(to.MaxTop());
    const int around = from.InnermostAt(top);
    // Where the top of the view falls between the landmarks inside the one around it, the next
    // one below stands as far from the top of the view.
    if (const int below = from.FirstBelow(top); below >= 0 && from.Contains(around, below))
        if (const CPageOutline::Landmark* their = counterpart(below); their != nullptr && their->height >= 0)
            return clamped(their->top - (landmarks[static_cast<std::size_t>(below)].top - top));
    for (int at = around; at >= 0; at = landmarks[static_cast<std::size_t>(at)].parent) {
        const CPageOutline::Landmark& mine = landmarks[static_cast<std::size_t>(at)];
        if (const CPageOutline::Landmark* their = counterpart(at); their != nullptr && their->height > 0)
            return clamped(their->top + (top - mine.top) / mine.height * their->height);
    }
    return from.MaxTop() > 0 ? clamped(top / from.MaxTop() * to.MaxTop()) : 0;
}
