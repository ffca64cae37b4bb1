/*
 * Walks the bytes of a TrueType file and predicts the reads stb_truetype will make, so that a font
 * whose tables, glyphs or kerning point outside their bounds is refused with a reason. checkFont
 * gives the bytes to a Checker, whose run() locates the tables through Span views and stops at the
 * first problem; an empty string means that none was found. Counts read early bound what follows:
 * the glyph count sizes the metrics, the locations and the per-glyph records. Outlines are checked
 * one by one, compound glyphs only once all are recorded, then the character map and one source of
 * kerning. Kerning checks share one work budget.
 */
#include "platform/text/FontCheck.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace text {
namespace {

// Deeper compound glyphs, or glyphs of more outline points, are refused: no real font comes near
// either, and stb_truetype follows compound glyphs by recursion.
constexpr int kMostCompoundDepth = 16;
constexpr uint64_t kMostGlyphVertices = 1u << 16;
// Pair-kerning entries checked at most: a real font's kerning is far smaller, and a damaged one
// could otherwise make the check itself take hours.
constexpr uint64_t kMostKerningWork = 1u << 22;

// Bytes of one table (or of the file). Every read is checked by the caller with has().
class Span {
  public:
    // An empty span: has() refuses a read of even one byte, so a table that was not found cannot
    // be read by a caller that asks first.
    Span() = default;
    Span(const unsigned char* data, uint64_t size) : data_(data), size_(size) {}
    uint64_t size() const { return size_; }
    // Written without at + count, which could wrap; the first test keeps size_ - at from going
    // below zero. With size_ 10, (8, 2) fits, (8, 3) does not, and (10, 0) does.
    bool has(uint64_t at, uint64_t count) const { return at <= size_ && count <= size_ - at; }
    unsigned u8(uint64_t at) const { return data_[at]; }
    // Font files are big-endian: bytes 01 02 read as 258, whatever the machine's own order.
    unsigned u16(uint64_t at) const { return unsigned(data_[at]) << 8 | data_[at + 1]; }
    // The step through int16_t gives the sign: FF FF reads as -1, not 65535.
    int s16(uint64_t at) const { return int(int16_t(uint16_t(u16(at)))); }
    uint32_t u32(uint64_t at) const { return uint32_t(u16(at)) << 16 | uint32_t(u16(at + 2)); }
    // Shares the bytes and checks nothing, so has(at, count) must have held first; offsets in the
    // new span start again from 0.
    Span from(uint64_t at, uint64_t count) const { return {data_ + at, count}; }

  private:
    const unsigned char* data_ = nullptr;
    uint64_t size_ = 0;
};

// What checkGlyph learns of one glyph. An empty glyph keeps these defaults, and a compound one
// keeps vertices at 0: its total is summed in checkCompounds, once its parts are known.
struct Glyph {
    uint64_t vertices = 0;             // stb_truetype's bound on the outline's vertices
    std::vector<unsigned> components;  // glyph indices of a compound glyph
    bool compound = false;
};

class Checker {
  public:
    Checker(const unsigned char* data, size_t size) : file_(data, size) {}
    std::string run();

  private:
    // The first table with `tag`, as stb_truetype finds it; an offset of 0 means none.
    std::string table(const char* tag, Span& out, bool& present);
    std::string checkCmap(const Span& cmap);
    std::string checkCmapFormat4(const Span& sub);
    std::string checkGlyph(unsigned index, const Span& glyph);
    std::string checkCompounds();
    std::string height(unsigned index, int depth, std::vector<int>& heights,
                       std::vector<uint64_t>& vertices);
    std::string checkKern(const Span& kern);
    std::string checkGpos(const Span& gpos);
    std::string checkPairSubtable(const Span& gpos, uint64_t at);
    // The largest coverage index the coverage table at `at` can give, or -1 for none.
    bool coverageBound(const Span& gpos, uint64_t at, int64_t& most);
    bool classDefFits(const Span& gpos, uint64_t at);
    // Adds to one total for the whole GPOS check, so many small subtables count as much as one big
    // one. Once past the limit it stays false, as work_ never goes down.
    bool spend(uint64_t work) {
        work_ += work;
        return work_ <= kMostKerningWork;
    }

    Span file_;
    unsigned glyphCount_ = 0;
    std::vector<Glyph> glyphs_;
    // Offsets from the start of GPOS. Lookups may share a subtable, and a second check of the same
    // bytes would only repeat the first.
    std::set<uint64_t> pairSubtablesSeen_;
    uint64_t work_ = 0;
};

// Needs the directory to be known to fit, which run() checks first. A table that is absent or has
// offset 0 is not an error here: `present` stays false and the caller decides. The search ends at
// the first entry with the tag, even if a later one has a better offset.
std::string Checker::table(const char* tag, Span& out, bool& present) {
    present = false;
    const unsigned count = file_.u16(4);
    for (unsigned i = 0; i < count; ++i) {
        // Entries of 16 bytes follow a 12-byte header, so entry 2 starts at 44; its offset is 8
        // bytes in and its length 12.
        const uint64_t entry = 12 + 16 * uint64_t(i);
        bool same = true;
        for (int k = 0; k < 4; ++k) same = same && file_.u8(entry + k) == uint8_t(tag[k]);
        if (!same) continue;
        const uint64_t offset = file_.u32(entry + 8), length = file_.u32(entry + 12);
        if (offset == 0) return {};
        if (!file_.has(offset, length))
            return std::string("the ") + tag + " table lies past the end of the file";
        out = file_.from(offset, length);
        present = true;
        return {};
    }
    return {};
}

std::string Checker::run() {
    // Twelve bytes cover the version and the table count, which are read before any other check.
    if (file_.size() < 12) return "not a TrueType font";
    // stb_truetype keeps its offsets in int, so each position in the file has to fit one.
    if (file_.size() > uint64_t(INT_MAX)) return "the file is too large";
    const uint32_t version = file_.u32(0);
    if (version == 0x4F54544F) return "a font of PostScript outlines, not TrueType ones";
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";
    if (!file_.has(12, 16 * uint64_t(file_.u16(4)))) return "the table directory is cut short";

    Span head, hhea, maxp, hmtx, loca, glyf, cmap, kern, gpos;
    bool hasKern = false, hasGpos = false;
    struct Wanted {
        const char* tag;
        Span* span;
        bool required;
        bool* present;
    };
    // One flag serves all the required tables: table() clears it on entry, and the loop tests it
    // before the next call.
    bool required = false;
    const Wanted wanted[] = {
        {"head", &head, true, &required}, {"hhea", &hhea, true, &required},
        {"maxp", &maxp, true, &required}, {"hmtx", &hmtx, true, &required},
        {"loca", &loca, true, &required}, {"glyf", &glyf, true, &required},
        {"cmap", &cmap, true, &required}, {"kern", &kern, false, &hasKern},
        {"GPOS", &gpos, false, &hasGpos},
    };
    for (const Wanted& w : wanted) {
        if (std::string error = table(w.tag, *w.span, *w.present); !error.empty()) return error;
        if (w.required && !*w.present) return std::string("the font has no ") + w.tag + " table";
    }

    if (!head.has(0, 54)) return "the head table is cut short";
    const unsigned unitsPerEm = head.u16(18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "the font's units per em are out of range";
    const int locaFormat = head.s16(50);
    if (locaFormat != 0 && locaFormat != 1) return "the glyph locations have an unknown format";

    if (!maxp.has(0, 6)) return "the maxp table is cut short";
    glyphCount_ = maxp.u16(4);
    if (glyphCount_ == 0) return "the font has no glyphs";

    if (!hhea.has(0, 36)) return "the hhea table is cut short";
    const uint64_t longMetrics = hhea.u16(34);
    if (longMetrics == 0) return "the font has no horizontal metrics";
    // Glyphs past the long metrics store only a 2-byte bearing and share the last advance. With
    // 100 glyphs and 40 long metrics hmtx needs 160 + 120 = 280 bytes.
    const uint64_t shortMetrics = glyphCount_ > longMetrics ? glyphCount_ - longMetrics : 0;
    if (!hmtx.has(0, 4 * longMetrics + 2 * shortMetrics)) return "the hmtx table is cut short";

    const uint64_t entry = locaFormat == 0 ? 2 : 4;
    // One entry more than there are glyphs, because a glyph ends where the next one starts; this
    // is what lets location(i + 1) be read for the last glyph.
    if (!loca.has(0, entry * (uint64_t(glyphCount_) + 1))) return "the loca table is cut short";
    glyphs_.resize(glyphCount_);
    auto location = [&](unsigned i) -> uint64_t {
        // The short format stores half the offset: a stored 150 means byte 300.
        return locaFormat == 0 ? 2 * uint64_t(loca.u16(2 * uint64_t(i)))
                               : loca.u32(4 * uint64_t(i));
    };
    for (unsigned i = 0; i < glyphCount_; ++i) {
        const uint64_t start = location(i), end = location(i + 1);
        if (start == end) continue;  // an empty glyph, such as the space
        if (start > end || end > glyf.size())
            return "glyph " + std::to_string(i) + " lies outside the glyf table";
        if (std::string error = checkGlyph(i, glyf.from(start, end - start)); !error.empty())
            return error;
    }
    // Has to wait for the loop above to finish, as a compound glyph may name parts with higher
    // indices than its own.
    if (std::string error = checkCompounds(); !error.empty()) return error;

    if (std::string error = checkCmap(cmap); !error.empty()) return error;
    // The reader kerns with GPOS when the font has it, and with kern otherwise.
    if (hasGpos) return checkGpos(gpos);
    if (hasKern) return checkKern(kern);
    return {};
}

// Checks one glyph's data and records its vertex bound or its parts in glyphs_. The first 10 bytes
// are the contour count and the bounding box; a positive count means a simple outline, a negative
// one a compound glyph, and zero leaves the record empty.
std::string Checker::checkGlyph(unsigned index, const Span& g) {
    const std::string name = "glyph " + std::to_string(index);
    if (!g.has(0, 10)) return name + " is cut short";
    const int contours = g.s16(0);
    Glyph& glyph = glyphs_[index];
    if (contours > 0) {
        const uint64_t ends = 10, count = uint64_t(contours);
        // The 2 extra bytes are the instruction length, read right after the contour ends.
        if (!g.has(ends, 2 * count + 2)) return name + " is cut short";
        int previous = -1, lastStart = 0;
        for (uint64_t c = 0; c < count; ++c) {
            const int end = int(g.u16(ends + 2 * c));
            // Equal ends are refused too, so each contour has at least one point, and the last end
            // gives the number of points. Ends 3 and 7 make 8 points, the last contour starting at
            // 4.
            if (end <= previous) return name + " has its contours out of order";
            lastStart = previous + 1;
            previous = end;
        }
        const uint64_t points = uint64_t(previous) + 1;
        uint64_t at = ends + 2 * count;
        // This may land past the glyph's end; the first has() in the loop catches it, since there
        // is at least one point.
        at += 2 + g.u16(at);  // past the instructions
        // The flags, then one or two bytes (or none) per point for x and for y.
        uint64_t coordinates = 0;
        unsigned flags = 0, repeat = 0, lastFlags = 0;
        // Flags have to be unpacked to learn how long the coordinates are. Bit 8 says that the
        // next byte counts further points with the same flags: a flag followed by 3 covers four
        // points.
        for (uint64_t p = 0; p < points; ++p) {
            if (repeat == 0) {
                if (!g.has(at, 1)) return name + " is cut short";
                flags = g.u8(at++);
                if (flags & 8) {
                    if (!g.has(at, 1)) return name + " is cut short";
                    repeat = g.u8(at++);
                }
            } else {
                --repeat;
            }
            // For x, bit 2 means one byte; without it, bit 16 means no byte (the same x as
            // before), and otherwise there are two. Bits 4 and 32 do the same for y, so flags of 0
            // take four bytes a point.
            coordinates += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
            coordinates += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
            lastFlags = flags;
        }
        if (!g.has(at, coordinates)) return name + " is cut short";
        // A last contour of one point off the curve makes the reader look one point past the
        // outline.
        if (uint64_t(lastStart) + 1 == points && !(lastFlags & 1))
            return name + " ends in a lone point off the curve";
        // Each contour may need two vertices beyond its points: 8 points in 2 contours give 12.
        glyph.vertices = points + 2 * count;
    } else if (contours < 0) {
        glyph.compound = true;
        uint64_t at = 10;
        // Each part takes at least 6 bytes and is tested with has(), so a glyph whose flags always
        // promise another part still ends at its last byte.
        for (bool more = true; more;) {
            if (!g.has(at, 4)) return name + " is cut short";
            const unsigned flags = g.u16(at), component = g.u16(at + 2);
            at += 4;
            if (!(flags & 2)) return name + " places a part by matching points";
            const uint64_t args = (flags & 1) ? 4 : 2;
            // One, two or four 2-byte numbers of scale. The bits are tested in this order, so the
            // first one set decides the size.
            const uint64_t scale = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (!g.has(at, args + scale)) return name + " is cut short";
            at += args + scale;
            // The index is not compared with the glyph count here; height() passes over parts that
            // are out of range.
            glyph.components.push_back(component);
            more = (flags & 32) != 0;
        }
    }
    return {};
}

// Works out, depth first, how many levels of parts lie below a glyph and how many vertices it
// draws in all, and keeps both, so that a shared part is walked once. `depth` is the number of
// compounds above this glyph. If A uses B and B uses the simple glyph C, their heights are 2, 1
// and 0.
std::string Checker::height(unsigned index, int depth, std::vector<int>& heights,
                            std::vector<uint64_t>& vertices) {
    if (index >= glyphCount_) return {};  // the reader draws nothing for it
    Glyph& glyph = glyphs_[index];
    if (!glyph.compound) {
        heights[index] = 0;
        vertices[index] = glyph.vertices;
        return {};
    }
    // The stored height was found along another path, so the depth is tested again for this one:
    // height 5 reached at depth 12 makes 17 and is refused, though it was fine from the top.
    if (heights[index] >= 0) {
        if (depth + heights[index] > kMostCompoundDepth)
            return "glyph " + std::to_string(index) + " is nested too deep";
        return {};
    }
    // Also what ends a cycle: a glyph still being walked has height -1, so one that contains
    // itself comes back here, one deeper each time. A simple glyph at this depth has already
    // returned above.
    if (depth >= kMostCompoundDepth)
        return "glyph " + std::to_string(index) + " is nested too deep, or in itself";
    int most = 0;
    uint64_t sum = 0;
    for (unsigned part : glyph.components) {
        if (std::string error = height(part, depth + 1, heights, vertices); !error.empty())
            return error;
        // Has to come before heights[part], which has no element for such an index.
        if (part >= glyphCount_) continue;
        most = std::max(most, heights[part] + 1);
        // A part used twice counts twice, as it is drawn twice.
        sum += vertices[part];
        // The exact total no longer matters, since checkCompounds refuses any glyph over the
        // limit, and so does the height left incomplete by stopping here.
        if (sum > kMostGlyphVertices) break;
    }
    heights[index] = most;
    vertices[index] = sum;
    return {};
}

std::string Checker::checkCompounds() {
    // -1 marks a glyph not yet walked. One already reached as a part of another is not walked
    // again, but its vertices are still compared with the limit below.
    std::vector<int> heights(glyphCount_, -1);
    std::vector<uint64_t> vertices(glyphCount_, 0);
    for (unsigned i = 0; i < glyphCount_; ++i) {
        if (heights[i] < 0)
            if (std::string error = height(i, 0, heights, vertices); !error.empty()) return error;
        if (vertices[i] > kMostGlyphVertices)
            return "glyph " + std::to_string(i) + " has too many points";
    }
    return {};
}

std::string Checker::checkCmap(const Span& cmap) {
    if (!cmap.has(0, 4)) return "the cmap table is cut short";
    const uint64_t count = cmap.u16(2);
    if (!cmap.has(4, 8 * count)) return "the cmap table is cut short";
    // The reader takes the last Unicode map it finds.
    bool found = false;
    uint64_t offset = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t record = 4 + 8 * i;
        const unsigned platform = cmap.u16(record), encoding = cmap.u16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            found = true;
            offset = cmap.u32(record + 4);
        }
    }
    if (!found) return "the font has no Unicode character map";
    if (!cmap.has(offset, 2)) return "the character map lies outside the cmap table";
    // Runs to the end of the whole cmap table, not to the length that the map states for itself.
    const Span sub = cmap.from(offset, cmap.size() - offset);
    const unsigned format = sub.u16(0);
    const std::string cut = "the character map is cut short";
    switch (format) {
        case 0: {
            if (!sub.has(0, 6)) return cut;
            // The length includes the 6-byte header, so 262 leaves 256 one-byte glyph ids, and 6
            // or less leaves none to check.
            const uint64_t length = sub.u16(2);
            if (length > 6 && !sub.has(0, length)) return cut;
            return {};
        }
        case 6:
            if (!sub.has(0, 10) || !sub.has(10, 2 * uint64_t(sub.u16(8)))) return cut;
            return {};
        case 4:
            return checkCmapFormat4(sub);
        case 12:
        case 13:
            // The group count has 32 bits; widening it before the multiplication keeps 12 times it
            // from wrapping to a small size that would seem to fit.
            if (!sub.has(0, 16) || !sub.has(16, 12 * uint64_t(sub.u32(12)))) return cut;
            return {};
        default:
            return "the character map has a format the reader does not know";
    }
}

std::string Checker::checkCmapFormat4(const Span& sub) {
    const std::string cut = "the character map is cut short";
    if (!sub.has(0, 14)) return cut;
    // The map stores twice the number of segments.
    const uint64_t segments = sub.u16(6) >> 1;
    if (segments == 0) return "the character map has no segments";
    // End codes, a pad, start codes, deltas and range offsets.
    const uint64_t endCodes = 14, startCodes = endCodes + 2 * segments + 2;
    const uint64_t rangeOffsets = startCodes + 4 * segments;
    if (!sub.has(0, rangeOffsets + 2 * segments)) return cut;
    // The reader's binary search is steered by the map's own search fields: follow its farthest
    // path and make sure that it stays among the segments.
    uint64_t range = sub.u16(8) >> 1;
    const unsigned steps = sub.u16(10);
    const uint64_t shift = sub.u16(12) >> 1;
    // Takes every jump to the right, which reaches farther than any real search. With 3 segments
    // and the usual fields (range 2, 1 step, shift 1), search goes 16, back to 14, then to 16,
    // which is segment 2, the last one.
    uint64_t search = endCodes + 2 * shift;
    if (!sub.has(search, 2)) return "the character map's search leaves its segments";
    search -= 2;
    // Once range is 0 the position stops moving, so a huge step count from the file costs nothing.
    for (unsigned s = 0; s < steps && range > 0; ++s) {
        range >>= 1;
        if (!sub.has(search + 2 * range, 2))
            return "the character map's search leaves its segments";
        search += 2 * range;
    }
    // The search ends one entry before its answer, hence the 2 added back before the position is
    // turned into a segment index.
    if ((search + 2 - endCodes) / 2 >= segments)
        return "the character map's search leaves its segments";
    for (uint64_t i = 0; i < segments; ++i) {
        const unsigned start = sub.u16(startCodes + 2 * i), end = sub.u16(endCodes + 2 * i);
        const uint64_t rangeOffset = sub.u16(rangeOffsets + 2 * i);
        // The map's closing segment for U+FFFF often points nowhere; Font never looks that
        // non-character up.
        if (rangeOffset == 0 || end < start || start == 0xFFFF) continue;
        // Glyph ids read from rangeOffset bytes past the segment's own range offset.
        const uint64_t first = rangeOffsets + 2 * i + rangeOffset;
        // One 2-byte id per character, both ends included: 65 to 90 needs 52 bytes.
        if (!sub.has(first, 2 * (uint64_t(end - start) + 1)))
            return "the character map points past its end";
    }
    return {};
}

std::string Checker::checkKern(const Span& kern) {
    const std::string cut = "the kern table is cut short";
    if (!kern.has(0, 4)) return cut;
    if (kern.u16(2) < 1) return {};
    if (!kern.has(0, 10)) return cut;
    if (kern.u16(8) != 1) return {};  // the reader only kerns with a horizontal first table
    // Pairs of 6 bytes start at 18, after the table's header and the subtable's; their count at 10
    // may be read only once 12 bytes are known to be there.
    if (!kern.has(0, 12) || !kern.has(18, 6 * uint64_t(kern.u16(10)))) return cut;
    return {};
}

// Sets `most` from the table's own records, since the caller must check as many entries as the
// coverage can point to. Returns false when the table does not fit, and also when the work budget
// is spent.
bool Checker::coverageBound(const Span& gpos, uint64_t at, int64_t& most) {
    most = -1;
    if (!gpos.has(at, 4)) return false;
    const unsigned format = gpos.u16(at);
    const uint64_t count = gpos.u16(at + 2);
    if (format == 1) {
        if (!gpos.has(at + 4, 2 * count)) return false;
        // In this format the index is the position in the glyph list, so an empty list gives -1.
        most = int64_t(count) - 1;
    } else if (format == 2) {
        if (!gpos.has(at + 4, 6 * count)) return false;
        if (!spend(count)) return false;
        for (uint64_t r = 0; r < count; ++r) {
            const uint64_t record = at + 4 + 6 * r;
            const unsigned start = gpos.u16(record), end = gpos.u16(record + 2);
            // Glyphs 10 to 14 with first index 3 give indices 3 to 7. The records need not be in
            // order, so the largest is sought over all of them, and a reversed range gives none.
            if (end >= start) most = std::max(most, int64_t(gpos.u16(record + 4)) + (end - start));
        }
    }
    return true;  // another format covers nothing
}

// Format 1 has a 6-byte header and a 2-byte class per glyph; format 2 has a 4-byte header and
// 6-byte ranges, so 3 ranges take 22 bytes.
bool Checker::classDefFits(const Span& gpos, uint64_t at) {
    if (!gpos.has(at, 2)) return false;
    const unsigned format = gpos.u16(at);
    if (format == 1) return gpos.has(at, 6) && gpos.has(at + 6, 2 * uint64_t(gpos.u16(at + 4)));
    if (format == 2) return gpos.has(at, 4) && gpos.has(at + 4, 6 * uint64_t(gpos.u16(at + 2)));
    return true;  // the reader gives up on another format before reading on
}

// Follows the order in which the reader goes through a subtable, and returns without error at each
// point where the reader would give up, so that data it never reaches cannot get a font refused.
// Offsets inside count from `at`, the subtable's own start.
std::string Checker::checkPairSubtable(const Span& gpos, uint64_t at) {
    const std::string bad = "the GPOS table's pair kerning points past its end";
    if (!pairSubtablesSeen_.insert(at).second) return {};
    if (!gpos.has(at, 4)) return bad;
    const unsigned format = gpos.u16(at);
    int64_t most = -1;
    if (!coverageBound(gpos, at + gpos.u16(at + 2), most)) return bad;
    if (most < 0) return {};  // the reader never gets past the coverage
    if (format != 1 && format != 2) return {};
    if (!gpos.has(at, 8)) return bad;
    // This pair of value formats means one 2-byte advance per pair and nothing for the second
    // glyph; the record sizes used below (4 bytes a pair, 2 a class cell) hold only for it.
    if (gpos.u16(at + 4) != 4 || gpos.u16(at + 6) != 0) return {};  // kerning it does not read
    if (format == 1) {
        if (!gpos.has(at, 10)) return bad;
        const int64_t pairSets = gpos.u16(at + 8);
        if (!spend(uint64_t(most) + 1)) return "the GPOS table is too large to check";
        // Runs to the largest coverage index, not to the number of pair sets. With `most` 4 and 3
        // sets, offsets and counts are checked for 0 to 4, but pair records only for 0 to 2.
        for (int64_t index = 0; index <= most; ++index) {
            const uint64_t offsetAt = at + 10 + 2 * uint64_t(index);
            if (!gpos.has(offsetAt, 2)) return bad;
            const uint64_t set = at + gpos.u16(offsetAt);
            if (!gpos.has(set, 2)) return bad;
            // Past the pair sets the reader stops after reading the set's count.
            if (index < pairSets && !gpos.has(set + 2, 4 * uint64_t(gpos.u16(set)))) return bad;
        }
        return {};
    }
    if (!gpos.has(at, 16)) return bad;
    if (!classDefFits(gpos, at + gpos.u16(at + 8)) || !classDefFits(gpos, at + gpos.u16(at + 10)))
        return bad;
    const uint64_t classes1 = gpos.u16(at + 12), classes2 = gpos.u16(at + 14);
    // A grid with a 2-byte advance for each pair of classes: 10 by 20 needs 400 bytes. The counts
    // are held in 64 bits so that their product cannot wrap.
    if (!gpos.has(at + 16, 2 * classes1 * classes2)) return bad;
    return {};
}

// Goes from the lookup list to the lookups to their subtables. Each offset counts from the
// structure that holds it: lookups from the list, subtables from their lookup.
std::string Checker::checkGpos(const Span& gpos) {
    const std::string bad = "the GPOS table points past its end";
    if (!gpos.has(0, 4)) return "the GPOS table is cut short";
    if (gpos.u16(0) != 1 || gpos.u16(2) != 0) return {};  // a version the reader ignores
    if (!gpos.has(0, 10)) return "the GPOS table is cut short";
    const uint64_t list = gpos.u16(8);
    if (!gpos.has(list, 2)) return bad;
    const uint64_t lookups = gpos.u16(list);
    if (!gpos.has(list + 2, 2 * lookups)) return bad;
    std::set<uint64_t> seen;
    for (uint64_t i = 0; i < lookups; ++i) {
        const uint64_t lookup = list + gpos.u16(list + 2 + 2 * i);
        // Entries may repeat one lookup; each distinct one is walked once, which keeps a long list
        // of repeats cheap.
        if (!seen.insert(lookup).second) continue;
        if (!gpos.has(lookup, 6)) return bad;
        if (gpos.u16(lookup) != 2) continue;  // only pair adjustments kern
        const uint64_t subtables = gpos.u16(lookup + 4);
        if (!gpos.has(lookup + 6, 2 * subtables)) return bad;
        // Charged before the loop, so subtables that were already seen, and return at once, still
        // count against the budget.
        if (!spend(subtables)) return "the GPOS table is too large to check";
        for (uint64_t s = 0; s < subtables; ++s) {
            const uint64_t at = lookup + gpos.u16(lookup + 6 + 2 * s);
            if (std::string error = checkPairSubtable(gpos, at); !error.empty()) return error;
        }
    }
    return {};
}

}  // namespace

// Returns an empty string for a font that passes, or else the reason for refusing it. The bytes
// are only borrowed for the call, and fewer than 12 are refused before any is read.
std::string checkFont(const unsigned char* data, size_t size) {
    return Checker(data, size).run();
}

}  // namespace text
