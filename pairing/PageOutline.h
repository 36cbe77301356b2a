#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The structure of one page as its script reads it: the landmarks of its text (headings,
/// sections, paragraphs, list items, elements with an id...) in document order, each with its
/// place in that structure and where it is laid out, in the page's own pixels from its top.
/// Two editions of a page built from one template give their counterparts the same places.
class CPageOutline {
public:
    struct Landmark {
        /// Its place in the structure, the same in both editions of a template, as a digest of the
        /// steps from the top down to it: a page's own nesting costs no more than its size.
        std::uint64_t place = 0;
        std::uint64_t anchored = 0;  ///< its place from the nearest landmark with an id; 0 when none has one
        std::string id;              ///< its id, percent-encoded; empty when it has none
        double top = 0;
        double height = -1;  ///< negative when it is not laid out
        int parent = -1;     ///< the landmark it lies in, or -1
    };

    /// The most landmarks an outline holds; a page's script sends no more.
    static constexpr std::size_t kMaxLandmarks = 20000;

    /// Reads the page script's text: a first line "<furthest top>\t<view height>", then one line
    /// "<parent>\t<tag>\t<id>\t<top>\t<height>" per landmark, parents before their children.
    /// Nothing when the text is not such an outline.
    static std::optional<CPageOutline> Parse(std::string_view text);

    /// True for the outline of no page, as before a page has told its own.
    bool IsEmpty() const { return !m_known; }
    /// How far down the page can be scrolled: the top of its view at the bottom.
    double MaxTop() const { return m_maxTop; }
    const std::vector<Landmark>& Landmarks() const { return m_landmarks; }

    /// The innermost landmark laid out across the line `y`; -1 when none is.
    int InnermostAt(double y) const;
    /// The first landmark laid out wholly below the line `y`; -1 when none is.
    int FirstBelow(double y) const;
    /// Whether the landmark `inner` lies within `outer`, or is it; every landmark lies within -1.
    bool Contains(int outer, int inner) const;
    /// This page's counterpart of `other`, a landmark of another page: the one with its id, or
    /// else at its place from the same landmark with an id, or else at its place; -1 when there
    /// is none.
    int CounterpartOf(const Landmark& other) const;

private:
    bool m_known = false;
    double m_maxTop = 0;
    std::vector<Landmark> m_landmarks;
    std::unordered_map<std::uint64_t, int> m_byPlace;
    std::unordered_map<std::string, int> m_byId;
    std::unordered_map<std::uint64_t, int> m_byAnchored;
};

/// Where the page of `to` is to be scrolled so that it shows what the page of `from` shows with
/// its view's top at `top`: the landmark at the top of that view, or the innermost around it
/// that `to` has, stands in the same part of the view, as far into it as in `from`; where the
/// top of the view falls between landmarks, the next one below stands as far from the view's
/// top; where `to` has no counterpart, the same fraction of the scrollable height. The top and
/// the bottom of one page are those of the other.
double CorrespondingTop(const CPageOutline& from, double top, const CPageOutline& to);
