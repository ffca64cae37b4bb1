// The map of an atlas: which page, and where in it, each picture the game names is drawn from.
//
// The asset build packs the pictures of each content scale into a few pages (tools/assets/
// atlas.py), images@Nx/atlas/ with N = 1, 2, 4: the pages as PNG files and atlas.txt, one record
// per line, every number in pixels of that scale:
//
//     atlas SCALE
//     page NAME WIDTH HEIGHT WHITE_X WHITE_Y     the pages, numbered from 0 in this order
//     image FILE WIDTH HEIGHT                    a picture, its own size
//     piece PAGE X Y W H PAGE_X PAGE_Y           a rectangle of that picture and its place
//
// A sprite sheet has one piece per frame; any other picture one piece of its whole. Each piece
// stands in its page with its edge pixels repeated around it, and the pixel at (WHITE_X,
// WHITE_Y) is opaque white with white around it: colour quads are drawn from it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Pages are what GL ES 2.0 guarantees as one texture.
constexpr int kMaxAtlasPageSide = 2048;

struct AtlasPage {
    std::string file;  // asset path of the page's picture
    int width = 0, height = 0;
    int whiteX = 0, whiteY = 0;
};

struct AtlasPiece {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the picture
    int pageX = 0, pageY = 0;                 // its top-left corner in the page
};

struct AtlasImage {
    int width = 0, height = 0;
    std::vector<AtlasPiece> pieces;
};

struct AtlasMap {
    int scale = 1;
    std::vector<AtlasPage> pages;
    std::map<std::string, AtlasImage> images;

    // The atlas.txt of the folder `folder` (an asset path ending in '/'). Every record is
    // checked: a page of 1 to kMaxAtlasPageSide pixels a side, whole points at `scale`, with its
    // white pixel inside; a
    // picture of whole points at `scale` listed once; a piece of whole points inside its picture
    // and inside an existing page. nullopt, with the first fault and its line in `error`, for
    // anything else.
    static std::optional<AtlasMap> parse(std::string_view text, int scale,
                                         const std::string& folder, std::string& error);
};

// Where the atlas of `scale` lives: "images@1x/atlas/", "images@2x/atlas/", "images@4x/atlas/".
std::string atlasFolder(int scale);

}  // namespace eng
