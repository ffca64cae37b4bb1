/*
 * Turns the text of an atlas map into pages and pictures in one pass, line by line. Each line is
 * split into fields, its first field picks the record type, and its numbers are checked before
 * anything is stored. Records lean on earlier ones: the scale comes first, a piece belongs to the
 * last picture read and names a page already listed. The first fault ends the parse with a
 * message, and no partial map is returned.
 */
#include "engine/AtlasMap.h"

#include <charconv>
#include <sstream>

#include "engine/AssetSource.h"
#include "engine/Platform.h"

namespace eng {

namespace {

// Whitespace-separated fields of one line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A whole number from 0 to kMaxImageSide, nothing else.
bool number(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The end check refuses trailing characters, as in "12px"; an empty field or a value too large
    // for int already fails in ec.
    return ec == std::errc() && p == end && out >= 0 && out <= kMaxImageSide;
}

// Reads the fields from index `from` on, and wants exactly as many as there are targets: from 2
// with four targets needs six fields. On failure some targets may already be written.
bool numbers(const std::vector<std::string_view>& f, size_t from, std::initializer_list<int*> out) {
    if (f.size() != from + out.size()) return false;
    size_t i = from;
    for (int* o : out)
        if (!number(f[i++], *o)) return false;
    return true;
}

}  // namespace

// Scale 1 is spelled out here too, unlike in imageFolder, which gives plain "images/" for it.
std::string atlasFolder(int scale) {
    return "images@" + std::to_string(scale) + "x/atlas/";
}

std::optional<AtlasMap> AtlasMap::parse(std::string_view text, int scale, const std::string& folder,
                                        std::string& error) {
    AtlasMap map;
    map.scale = scale;
    // Points into map.images; a std::map does not move its elements when others are added, so it
    // stays valid.
    AtlasImage* image = nullptr;
    int lineNumber = 0;
    bool headed = false;
    // Takes lineNumber by reference, so the message names the line being read, counted from 1 with
    // blank and comment lines included.
    auto fail = [&](const std::string& why) -> std::optional<AtlasMap> {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; start then passes the end of the text and the loop
        // stops.
        if (end == std::string_view::npos) end = text.size();
        const std::vector<std::string_view> f = fields(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (f.empty() || f[0].front() == '#') continue;
        // Once the heading is read, a second "atlas" line falls through to the unknown records.
        if (!headed) {
            int s = 0;
            if (f[0] != "atlas" || !numbers(f, 1, {&s})) return fail("no \"atlas SCALE\" first");
            if (s != scale) return fail("an atlas of another scale");
            headed = true;
            continue;
        }
        if (f[0] == "page") {
            AtlasPage page;
            if (f.size() != 6 ||
                !numbers(f, 2, {&page.width, &page.height, &page.whiteX, &page.whiteY}))
                return fail("a page is \"page NAME WIDTH HEIGHT WHITE_X WHITE_Y\"");
            // The joined path is checked, so a name such as "../x.png" is refused.
            if (!isAssetPath(folder + std::string(f[1])))
                return fail("no page file name: " + std::string(f[1]));
            if (page.width < 1 || page.height < 1 || page.width > kMaxAtlasPageSide ||
                page.height > kMaxAtlasPageSide)
                return fail("a page of 1 to " + std::to_string(kMaxAtlasPageSide) +
                            " pixels a side");
            // At scale 2 a width of 101 would be 50.5 points, so it is refused.
            if (page.width % scale || page.height % scale)
                return fail("a page of no whole number of points");
            if (page.whiteX >= page.width || page.whiteY >= page.height)
                return fail("the white pixel outside its page");
            page.file = folder + std::string(f[1]);
            map.pages.push_back(std::move(page));
        } else if (f[0] == "image") {
            AtlasImage entry;
            if (f.size() != 4 || !numbers(f, 2, {&entry.width, &entry.height}))
                return fail("a picture is \"image FILE WIDTH HEIGHT\"");
            if (!imageSizeFits({entry.width, entry.height}) || entry.width % scale ||
                entry.height % scale)
                return fail("a picture of no whole number of points");
            // emplace leaves an existing entry untouched and reports it through added, which is
            // how a duplicate shows.
            auto [it, added] = map.images.emplace(std::string(f[1]), std::move(entry));
            if (!added) return fail("a picture listed twice: " + std::string(f[1]));
            image = &it->second;
        } else if (f[0] == "piece") {
            AtlasPiece p;
            if (!numbers(f, 1, {&p.page, &p.x, &p.y, &p.width, &p.height, &p.pageX, &p.pageY}))
                return fail("a piece is \"piece PAGE X Y W H PAGE_X PAGE_Y\"");
            if (!image) return fail("a piece before any picture");
            // Pages are numbered from 0 in file order, so with two pages listed so far only 0 and
            // 1 pass.
            if (p.page >= int(map.pages.size())) return fail("a piece on a page not listed");
            const AtlasPage& page = map.pages[size_t(p.page)];
            // A piece may touch the edge: in a picture 100 wide, x 60 with width 40 fits and width
            // 41 does not.
            if (p.width < 1 || p.height < 1 || p.x + p.width > image->width ||
                p.y + p.height > image->height)
                return fail("a piece outside its picture");
            if (p.pageX + p.width > page.width || p.pageY + p.height > page.height)
                return fail("a piece outside its page");
            // Only the rectangle in the picture must fall on whole points; its place in the page
            // may be any pixel.
            if (p.x % scale || p.y % scale || p.width % scale || p.height % scale)
                return fail("a piece of no whole number of points");
            image->pieces.push_back(p);
        } else {
            return fail("unknown record \"" + std::string(f[0]) + "\"");
        }
    }
    if (!headed) {
        error = "empty";
        return std::nullopt;
    }
    // This can only be judged after the last line, since pieces follow their picture. The message
    // therefore has no line number, and names the first such picture in name order.
    for (const auto& [name, entry] : map.images)
        if (entry.pieces.empty()) {
            error = "picture " + name + " has no piece";
            return std::nullopt;
        }
    return map;
}

}  // namespace eng
