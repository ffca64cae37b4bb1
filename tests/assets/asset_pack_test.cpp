// Checks the content pack in assets/ against what the game code loads and the
// layout rules the screens rely on. PNG sizes come straight from the IHDR
// chunk, so no image library is needed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shop/ShopLayout.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = ASSETS_DIR;
const fs::path kSource = SOURCE_DIR;

// The engine resolves a bare name in assets/ and these subfolders.
const std::array<const char*, 6> kSearchDirs = {"", "images", "sounds", "fonts", "text", "config"};

// Tries the folders in the order of kSearchDirs, so a file directly in assets/ wins over one of
// the same name in a subfolder. Only regular files count: an empty name resolves to a folder and
// gives nullopt.
std::optional<fs::path> findAsset(const std::string& name) {
    for (const char* dir : kSearchDirs) {
        fs::path p = kAssets / dir / name;
        if (fs::is_regular_file(p)) return p;
    }
    return std::nullopt;
}

// Binary mode keeps every byte as stored, which the signature and line-break checks need. A file
// that cannot be opened comes back as an empty string, not as an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The defaults are what pngOrFail hands back after a failure: no real picture has a zero size, and
// -1 is no PNG colour type.
struct PngInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = -1;
};

// PNG stores its numbers with the highest byte first: 00 00 01 E0 gives 480. Each char goes
// through uint8_t before widening, since a signed char of 0x80 or more would otherwise spread its
// sign bit over the higher bytes. The caller must make sure that at + 3 is inside the string.
uint32_t bigEndian32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Reads the PNG signature and the IHDR chunk, which must come first.
std::optional<PngInfo> readPng(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // 26 bytes reach just past the colour type: signature at 0, chunk length at 8, "IHDR" at 12,
    // width at 16, height at 20, bit depth at 24, colour type at 25. A shorter file fails the read
    // and gives nullopt.
    std::string head(26, '\0');
    if (!in.read(head.data(), head.size())) return std::nullopt;
    static const std::string kSig("\x89PNG\r\n\x1a\n", 8);
    if (head.compare(0, 8, kSig) != 0 || head.compare(12, 4, "IHDR") != 0) return std::nullopt;
    return PngInfo{bigEndian32(head, 16), bigEndian32(head, 20), uint8_t(head[25])};
}

// Reports a problem without stopping the test, because the fatal ASSERT macros cannot be used in a
// function that returns a value. The caller goes on with a 0 x 0 picture, which passes upper
// limits but fails exact sizes and lower limits, so one missing file can show up as several
// failures.
PngInfo pngOrFail(const std::string& name) {
    auto path = findAsset(name);
    if (!path) {
        ADD_FAILURE() << name << " is missing";
        return {};
    }
    auto info = readPng(*path);
    if (!info) {
        ADD_FAILURE() << name << " is not a PNG with an IHDR header";
        return {};
    }
    return *info;
}

// ---------------------------------------------------------------- referenced by code

TEST(AssetPack, EveryAssetNamedInTheGameSourcesExists) {
    // Matches a whole quoted literal that ends in one of the asset extensions; group 1 is the name
    // without its quotes. The raw string needs its own delimiter, re, because the pattern itself
    // contains a closing parenthesis followed by a quote, which would end a plain raw string.
    const std::regex literal(R"re("([^"\\\n]+\.(png|mp3|ogg|m4a|ttf))")re");
    const std::set<std::string> codeExt = {".cpp", ".cc", ".h", ".hpp", ".inl"};
    size_t scanned = 0;
    for (const char* dir : {"app", "frontend", "campaign", "shop", "minigame", "bridge"}) {
        fs::path root = kSource / dir;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || !codeExt.count(entry.path().extension().string()))
                continue;
            ++scanned;
            // Must stay a named variable: the regex iterators below point into it for as long as
            // the loop runs.
            const std::string text = readFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
                 it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1];
                if (name.find('%') != std::string::npos) continue;  // a format pattern, not a file
                EXPECT_TRUE(findAsset(name).has_value())
                    << name << " (named in " << fs::relative(entry.path(), kSource).string()
                    << ") is not in assets/";
            }
        }
    }
    // Goes into the test report, where it shows how many source files the search covered.
    RecordProperty("SourceFilesScanned", static_cast<int>(scanned));
}

// ---------------------------------------------------------------- images

TEST(AssetPack, EveryImageIsAnRgbaPng) {
    // Stops here if the folder is missing, as the directory iterator below would throw. That
    // iterator does not descend into subfolders.
    ASSERT_TRUE(fs::is_directory(kAssets / "images"));
    for (const auto& entry : fs::directory_iterator(kAssets / "images")) {
        if (entry.path().extension() != ".png") continue;
        auto info = readPng(entry.path());
        ASSERT_TRUE(info.has_value()) << entry.path().filename() << " has no PNG header";
        // In PNG, colour type 6 is truecolour with an alpha channel.
        EXPECT_EQ(info->colourType, 6) << entry.path().filename() << " is not 8-bit RGBA";
    }
}

struct ExactSize {
    const char* file;
    uint32_t width;
    uint32_t height;
};

// Pictures whose size the game's layout fixes exactly.
const ExactSize kExactSizes[] = {
    {"zu_title.png", 480, 320},
    {"zu_menu_bg.png", 480, 320},
    {"zu_howto_order.png", 480, 320},
    {"zu_howto_serve.png", 480, 320},
    {"cakecatch_bg.png", 480, 320},
    {"coffeecatch_howto.png", 480, 320},
    {"zu_game_over.png", 480, 320},
    {"numbers.png", 10 * 20, 22},  // ten 20 x 22 digit cells
    {"ob_chalkboard_blank.png", 353, 236},
    {"ob_howto_trash.png", 353, 236},  // shown at 1.36
    {"Coffee.png", 512, 512},
    {"Characters.png", 1024, 512},
    {"coffeegirl.png", 1024, 512},
    {"Smoke.png", 256, 64},
};

// GoogleTest finds this overload through the type's namespace and prints the file name as the
// parameter, in place of the struct's raw bytes.
void PrintTo(const ExactSize& c, std::ostream* os) {
    *os << c.file;
}

class ExactSizeTest : public ::testing::TestWithParam<ExactSize> {};

TEST_P(ExactSizeTest, HasTheSizeTheScreenNeeds) {
    const auto& c = GetParam();
    PngInfo info = pngOrFail(c.file);
    EXPECT_EQ(info.width, c.width) << c.file;
    EXPECT_EQ(info.height, c.height) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Images, ExactSizeTest, ::testing::ValuesIn(kExactSizes),
                         [](const auto& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut off: "zu_title.png" becomes zu_title. Two entries
                             // that differ only after the first dot would clash.
                             std::string n = i.param.file;
                             return n.substr(0, n.find('.'));
                         });

// The boards are 353 x 236, which at 1.36 show at about 480.1 x 321. The limits allow half a point
// of shortfall and up to 2 points of overhang in each direction.
TEST(AssetPack, ChalkboardScaledBy136FillsTheScreen) {
    for (const char* name : {"ob_chalkboard_blank.png", "ob_howto_trash.png"}) {
        PngInfo info = pngOrFail(name);
        EXPECT_GE(info.width * 1.36, 480.0 - 0.5) << name;
        EXPECT_GE(info.height * 1.36, 320.0 - 0.5) << name;
        EXPECT_LE(info.width * 1.36, 482.0) << name;
        EXPECT_LE(info.height * 1.36, 322.0) << name;
    }
}

TEST(AssetPack, LogoFitsTheScreenAfterAQuarterTurn) {
    PngInfo info = pngOrFail("Lumo.png");
    // the splash turns it by -90 degrees: the image's height becomes the on-screen width
    EXPECT_LE(info.height, 480u);
    EXPECT_LE(info.width, 320u);
}

// The eight pictures are the ones shopBackground() can return, each shown centred at y 250 like
// kBackgroundCentre. To reach the top edge at 320 a picture must be at least 140 high; to reach
// down to the counter it usually needs more. With a counter standing 108 high, for example, it
// would need 2 x (250 - 108) = 284.
TEST(AssetPack, ShopBackgroundsMeetTheCounter) {
    const double counterTop = pngOrFail("ob_counter.png").height * 1.08;  // the shop stretches it
    EXPECT_EQ(pngOrFail("ob_counter.png").width, 480u);
    for (const char* bg :
         {"zu_bg_shop1.png", "bg_beach_iphone.png", "zu_bg_shop2.png", "bg_jgarden_iphone.png",
          "zu_bg_shop3.png", "bg_sing_iphone.png", "zu_bg_shop4.png", "zu_bg_shop5.png"}) {
        PngInfo info = pngOrFail(bg);
        EXPECT_GE(info.width, 480u) << bg;
        EXPECT_GE(250 + info.height / 2.0, 320.0) << bg << " leaves a gap at the top of the screen";
        EXPECT_LE(250 - info.height / 2.0, counterTop) << bg << " leaves a gap above the counter";
    }
}

TEST(AssetPack, TapZonesOfTheCatchFieldDoNotOverlap) {
    PngInfo box = pngOrFail("box.png");
    // Every zone is the box picture scaled by 1.25 around one of the four centres formed by xs and
    // ys. The centres lie 270 apart across and 140 apart upwards, so the picture must be at least
    // 96 and less than 216 wide, and at least 64 and less than 112 high.
    const double w = box.width * 1.25, h = box.height * 1.25;
    const double xs[] = {105, 375}, ys[] = {110, 250};
    EXPECT_LT(w, xs[1] - xs[0]) << "left and right zones overlap";
    EXPECT_LT(h, ys[1] - ys[0]) << "upper and lower zones overlap";
    EXPECT_GE(w, 120.0) << "zones too small to hit";
    EXPECT_GE(h, 80.0) << "zones too small to hit";
}

TEST(AssetPack, MainMenuColumnFitsOnTheBoard) {
    double total = 0;
    uint32_t widest = 0;
    for (const char* b :
         {"zu_menu_start.png", "zu_menu_minigame.png", "zu_menu_more.png", "zu_menu_about.png"}) {
        PngInfo info = pngOrFail(b);
        total += info.height;
        widest = std::max(widest, info.width);
    }
    // Four buttons have three gaps between them. The column is centred at y 158, nearer the bottom
    // edge than the top, so the bottom sets the real limit: at most 316 in all, which leaves 256
    // for the four pictures together.
    total += 3 * 20;  // padding between items
    EXPECT_LE(158 + total / 2, 320.0);
    EXPECT_GE(158 - total / 2, 0.0);
    EXPECT_LE(widest, 240u);
}

TEST(AssetPack, CupcakesAreSmallEnoughToCatch) {
    for (const char* c : {"cake_straw.png", "cake_blue.png", "cake_choco.png"}) {
        PngInfo info = pngOrFail(c);
        EXPECT_LE(info.width, 64u) << c;
        EXPECT_LE(info.height, 64u) << c;
        // This lower limit also catches a missing picture, whose zero size passes the two checks
        // above.
        EXPECT_GE(info.width, 20u) << c;
    }
}

// ---------------------------------------------------------------- sprite sheets

struct Rect {
    // Whole-pixel rectangle with a top-left origin, as in the shop's sheets, so that the bounds
    // check compares integers.
    int x, y, w, h;
};

struct SheetCase {
    const char* file;
    std::vector<Rect> rects;
};

// Takes the array by reference so that its length is deduced from the type; a table that gains a
// rectangle is covered without a change here. The coordinates are cut to whole pixels.
template <size_t N>
std::vector<Rect> rectsOf(const eng::Rect (&sheet)[N]) {
    std::vector<Rect> rects;
    for (const eng::Rect& r : sheet)
        rects.push_back({int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)});
    return rects;
}

// The shop's sheets are checked as the shop cuts them; the girl's sheet is cut in the mini-game's
// scene, whose rectangles are not in a header.
const std::vector<SheetCase>& sheets() {
    // Built on the first call and kept until the program ends, so it is ready whenever the test
    // names are made, and the references that the tests take into it stay valid.
    static const std::vector<SheetCase> kSheets = {
        {"Coffee.png", rectsOf(shop::kCoffeeSheet)},
        {"Smoke.png", rectsOf(shop::kSmokeSheet)},
        {"Characters.png", rectsOf(shop::kCharacterSheet)},
        {"coffeegirl.png",
         {{218, 1, 76, 51},
          {392, 1, 97, 52},
          {490, 1, 115, 42},
          {852, 1, 128, 47},
          {1, 76, 136, 52},
          {138, 76, 139, 53},
          {728, 1, 123, 54},
          {295, 1, 96, 37},
          {278, 76, 150, 220},
          {429, 76, 160, 185},
          {606, 1, 121, 46},
          {250, 297, 248, 131},
          {1, 297, 248, 131},
          {499, 297, 248, 131},
          {590, 76, 248, 131},
          {142, 1, 75, 68},
          {1, 1, 65, 74},
          {67, 1, 74, 71}}},
    };
    return kSheets;
}

// The parameter is an index into sheets(), not the sheet itself.
class SheetTest : public ::testing::TestWithParam<size_t> {};

TEST_P(SheetTest, EveryRectangleLiesInsideTheSheet) {
    const SheetCase& sheet = sheets()[GetParam()];
    PngInfo info = pngOrFail(sheet.file);
    for (const Rect& r : sheet.rects) {
        // The signs are tested first, so the sums are converted to unsigned only when the corner
        // is not negative. An edge may touch the border. The second puff in "Smoke.png", for
        // example, ends at 91 + 98 = 189 and 1 + 45 = 46, inside 256 x 64.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && uint32_t(r.x + r.w) <= info.width &&
                    uint32_t(r.y + r.h) <= info.height)
            << sheet.file << " (" << info.width << "x" << info.height
            << ") does not hold rectangle " << r.x << "," << r.y << "," << r.w << "," << r.h;
    }
}

// The end of the range is exclusive and must equal the number of entries in sheets(): a fifth
// sheet is tested only if the 4 becomes 5, and a removed one would leave an index past the end.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetTest, ::testing::Range<size_t>(0, 4), [](const auto& i) {
    std::string n = sheets()[i.param].file;
    return n.substr(0, n.find('.'));
});

// ---------------------------------------------------------------- sounds

enum class Container { Mp3, Ogg, M4a };

struct SoundCase {
    const char* file;
    Container kind;
};

// The kind is what the file's first bytes must show, so a file that was merely renamed to another
// extension fails. The part of each name before the dot becomes the test's name and must be
// unique.
const SoundCase kSounds[] = {
    {"Title.mp3", Container::Mp3},
    {"Arrival.mp3", Container::Mp3},
    {"awesome.mp3", Container::Mp3},
    {"Bump.mp3", Container::Mp3},
    {"ZU_girl_change_position.mp3", Container::Mp3},
    {"ZU_land_in_basket.mp3", Container::Mp3},
    {"ZU_minigame_levelup.mp3", Container::Mp3},
    {"coffee.mp3", Container::Mp3},
    {"Cool_male.mp3", Container::Mp3},
    {"Game_Over.mp3", Container::Mp3},
    {"Garbage_bin.mp3", Container::Mp3},
    {"kid_bumps.mp3", Container::Mp3},
    {"lady_bump.mp3", Container::Mp3},
    {"Level_Up.mp3", Container::Mp3},
    {"Man_Ram.mp3", Container::Mp3},
    {"order.mp3", Container::Mp3},
    {"Pork_FX.mp3", Container::Mp3},
    {"Soup_FX.mp3", Container::Mp3},
    {"Squeeze.mp3", Container::Mp3},
    {"swoosh.mp3", Container::Mp3},
    {"Thank_you.mp3", Container::Mp3},
    {"thanks_male.mp3", Container::Mp3},
    {"touch.mp3", Container::Mp3},
    {"Whip_cream.mp3", Container::Mp3},
    {"woo_hoo.mp3", Container::Mp3},
    {"Yea.mp3", Container::Mp3},
    {"yum.mp3", Container::Mp3},
    {"ZU_splat.m4a", Container::M4a},
    {"Ingame.ogg", Container::Ogg},
    {"ZU_Background.ogg", Container::Ogg},
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.file;
}

class SoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundTest, ExistsWithTheRightContainer) {
    const auto& c = GetParam();
    auto path = findAsset(c.file);
    ASSERT_TRUE(path.has_value()) << c.file << " is missing";
    const std::string data = readFile(*path);
    // Has to be fatal: the checks below read at fixed offsets, which a shorter file might not
    // have.
    ASSERT_GE(data.size(), 64u) << c.file << " is too short to hold any sound";
    switch (c.kind) {
        case Container::Mp3: {
            // An MP3 may open with an ID3 tag or directly with a frame. A frame starts with eleven
            // set bits, which are all of the first byte and the top three of the second: FF FB
            // passes, since FB & E0 is E0.
            const bool id3 = data.compare(0, 3, "ID3") == 0;
            const bool sync = uint8_t(data[0]) == 0xFF && (uint8_t(data[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || sync)
                << c.file << " starts with neither an ID3 tag nor an MPEG frame";
            break;
        }
        case Container::Ogg:
            // Every Ogg page begins with these four letters, so the first page puts them at the
            // start of the file.
            EXPECT_EQ(data.compare(0, 4, "OggS"), 0) << c.file << " is not an Ogg stream";
            break;
        case Container::M4a:
            // An MP4 box starts with a four-byte size followed by its type, which puts "ftyp" at
            // offset 4.
            EXPECT_EQ(data.compare(4, 4, "ftyp"), 0) << c.file << " is not an MP4 container";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundTest, ::testing::ValuesIn(kSounds), [](const auto& i) {
    std::string n = i.param.file;
    return n.substr(0, n.find('.'));
});

// ---------------------------------------------------------------- texts

// Decodes UTF-8; returns nullopt for malformed input.
std::optional<std::u32string> decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = s[i];
        // The leading bits of the first byte tell how many continuation bytes follow: C2 gives 1,
        // E2 gives 2, F0 gives 3. A continuation byte in first place, such as 80, or a byte like
        // FF matches no pattern and gives -1.
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // The last byte of the sequence sits at i + extra and must be inside the string. E2 80
        // alone needs index 2 of a two-byte string, so it is refused.
        if (extra < 0 || i + extra >= s.size()) return std::nullopt;
        // Keeps only the payload bits of the first byte: five, four or three of them for 1, 2 or 3
        // continuation bytes. Each later byte adds six more. E2 80 99 goes 2, then 0x80, then
        // 0x2019, the typographic apostrophe.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const uint8_t cc = s[i + k];
            // A continuation byte must have 10 as its top two bits. In C2 41 the second byte gives
            // 40, not 80, so the text is refused.
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The limits count decoded characters, not bytes: a no-break space takes two bytes in the file and
// a typographic apostrophe three, but each counts as one here.
struct PageCase {
    int page;
    size_t minChars;
    size_t maxChars;
};

const PageCase kPages[] = {
    {1, 964, 990}, {2, 964, 990}, {3, 964, 990}, {4, 964, 990},
    {5, 964, 990}, {6, 964, 990}, {7, 720, 760},
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << "page " << c.page;
}

class PrivacyPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PrivacyPageTest, IsOneParagraphOfTheRightLength) {
    const auto& c = GetParam();
    const std::string name = "privacy_page" + std::to_string(c.page) + ".txt";
    auto path = findAsset(name);
    ASSERT_TRUE(path.has_value()) << name << " is missing";
    const std::string raw = readFile(*path);
    auto text = decodeUtf8(raw);
    ASSERT_TRUE(text.has_value()) << name << " is not valid UTF-8";
    // No line break is accepted anywhere, so the file must not even end with one.
    EXPECT_EQ(text->find(U'\n'), std::u32string::npos) << name << " has a line break";
    EXPECT_EQ(text->find(U'\r'), std::u32string::npos) << name << " has a line break";
    EXPECT_GE(text->size(), c.minChars) << name;
    EXPECT_LE(text->size(), c.maxChars) << name;
    EXPECT_NE(text->find(U'\u00A0'), std::u32string::npos) << name << " has no no-break space";
    EXPECT_NE(text->find(U'\u2019'), std::u32string::npos)
        << name << " has no typographic apostrophe";
    EXPECT_EQ(text->find(U'\uFEFF'), std::u32string::npos)
        << name << " starts with a byte-order mark";
}

INSTANTIATE_TEST_SUITE_P(Privacy, PrivacyPageTest, ::testing::ValuesIn(kPages),
                         [](const auto& i) { return "page" + std::to_string(i.param.page); });

TEST(AssetPack, DecodeUtf8RejectsBrokenSequences) {
    // The length is the number of decoded characters expected, or nullopt where decoding must
    // fail.
    struct Case {
        std::string bytes;
        std::optional<size_t> length;
    };
    // The C2 case is written as two adjacent literals because a hex escape takes every hex digit
    // after it, and the A would be read as part of the number.
    const Case cases[] = {
        {"abc", 3},
        {"Lumo\xC2\xA0Studio", 11},
        {"don\xE2\x80\x99t", 5},
        {"\xF0\x9F\x8D\xB0", 1},
        {"\xE2\x80", std::nullopt},  // cut short
        {"\xC2"
         "A",
         std::nullopt},  // bad continuation
        {"\xFF", std::nullopt},
    };
    for (const auto& c : cases) {
        auto decoded = decodeUtf8(c.bytes);
        // Fatal, so that below a decoded text always has an expected length to be compared with.
        ASSERT_EQ(decoded.has_value(), c.length.has_value()) << c.bytes;
        if (decoded) {
            EXPECT_EQ(decoded->size(), *c.length) << c.bytes;
        }
    }
}

// ---------------------------------------------------------------- fonts and lists

std::string trim(const std::string& s) {
    // The carriage return is in the list because the files are read in binary and split at line
    // feeds only, which leaves it at the end of each line that has Windows line endings.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

TEST(AssetPack, FontMapNamesTrueTypeFilesForEveryFontTheGameUses) {
    auto path = findAsset("fontmap.txt");
    ASSERT_TRUE(path.has_value());
    std::map<std::string, std::string> map;
    std::istringstream in(readFile(*path));
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        // Tested after trimming, so indented comments and lines of spaces are skipped too.
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << "line without '=': " << line;
        // Splits at the first equals sign, so a further one would belong to the file name. Spaces
        // around both parts are dropped, and when a font is listed twice the later line wins.
        map[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    for (const char* required : {"Marker Felt", "Arial Rounded MT Bold", "Menu Default"}) {
        EXPECT_TRUE(map.count(required)) << "no font mapped for " << required;
    }
    // Goes through every entry of the map, not just the three required names, so an extra font
    // line with a missing file fails as well.
    for (const auto& [name, file] : map) {
        auto font = findAsset(file);
        ASSERT_TRUE(font.has_value()) << file << " (for " << name << ") is missing";
        const std::string head = readFile(*font).substr(0, 4);
        // The explicit length 4 is needed because the first byte is zero and would otherwise end
        // the string at once. 00 01 00 00 and "true" mark TrueType outlines; an OpenType font with
        // CFF outlines starts with "OTTO" and is refused.
        EXPECT_TRUE(head == std::string("\0\1\0\0", 4) || head == "true")
            << file << " is not a TrueType-outline font";
    }
}

TEST(AssetPack, MoreGamesListHasFiveEntriesWithIconsAndStoreIds) {
    auto path = findAsset("moregames.tsv");
    ASSERT_TRUE(path.has_value());
    std::istringstream in(readFile(*path));
    std::vector<std::vector<std::string>> rows;
    // Lines are taken as they are, with no trimming and no comments. A blank line makes a row
    // without fields and upsets the counts below, while a single line feed at the end of the file
    // adds no row.
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream ls(line);
        // An empty field after a final tab is not returned by getline, so a row that lacks its
        // package id has two fields and fails the size check.
        for (std::string f; std::getline(ls, f, '\t');) fields.push_back(f);
        rows.push_back(fields);
    }
    ASSERT_EQ(rows.size(), 5u);
    // At least two parts joined by dots, each starting with a lowercase letter. regex_match must
    // cover the whole field, so a trailing space or carriage return fails.
    const std::regex packageId(R"([a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+)");
    std::set<std::string> ids;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u) << "expected caption, icon, package id";
        EXPECT_FALSE(row[0].empty());
        // Counts bytes, so an accented letter in UTF-8 uses up two or more of the 14.
        EXPECT_LE(row[0].size(), 14u) << row[0] << " is too long to sit under its icon";
        PngInfo icon = pngOrFail(row[1]);
        EXPECT_LE(icon.width, 90u) << row[1] << " is wider than the 90-point gap between icons";
        EXPECT_TRUE(std::regex_match(row[2], packageId)) << row[2];
        // insert() reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(row[2]).second) << row[2] << " is listed twice";
    }
}

}  // namespace
