// The font reader against damaged font files, and the shipped texts against the shipped fonts.
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/FileLocator.h"
#include "engine/Platform.h"
#include "platform/text/FontMetrics.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so no byte is translated. A file that can't be opened gives an empty string
// rather than an error, so a wrong path shows up later, when the font is refused.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A font file's bytes with its table directory, for damaging it in place.
class FontBytes {
  public:
    // Indexes the table directory once: the table count is at offset 4, and the 16-byte entries
    // follow the 12-byte header, each starting with its four-letter tag. The third entry, for
    // example, is at 12 + 16 * 2 = 44. The body reads the member, since the parameter has been
    // moved from.
    explicit FontBytes(std::string file) : bytes(std::move(file)) {
        const unsigned count = u16(4);
        for (unsigned i = 0; i < count; ++i)
            tables_[this->bytes.substr(12 + 16 * i, 4)] = 12 + 16 * i;
    }
    // Font files are big-endian. The uint8_t casts keep a byte such as 0xFF from becoming -1 where
    // char is signed. There is no bounds check, so both bytes must lie inside the file.
    unsigned u16(size_t at) const {
        return unsigned(uint8_t(bytes[at])) << 8 | unsigned(uint8_t(bytes[at + 1]));
    }
    uint32_t u32(size_t at) const { return uint32_t(u16(at)) << 16 | u16(at + 2); }
    // Keeps only the low 16 bits, high byte first: 60000 is 0xEA60 and is stored as EA 60.
    void set16(size_t at, unsigned v) {
        bytes[at] = char(v >> 8);
        bytes[at + 1] = char(v);
    }
    void set32(size_t at, uint32_t v) {
        set16(at, v >> 16);
        set16(at + 2, v & 0xFFFF);
    }
    // Where the directory entry of `tag` is, and where its table starts.
    size_t entry(const std::string& tag) const { return tables_.at(tag); }
    // A directory entry holds tag, checksum, offset and length, four bytes each, so +8 is the
    // offset and +12 the length. It is read from the current bytes, so once a case has damaged the
    // offset this returns the damaged value. A tag the font lacks makes at() throw.
    size_t table(const std::string& tag) const { return u32(entry(tag) + 8); }
    // The Windows Unicode character map (format 4 in every shipped font).
    size_t unicodeMap() const {
        // The count is at +2 and the 8-byte records start at +4: platform, encoding, then an
        // offset counted from the start of cmap. Platform 3 with encoding 1 is the pair looked
        // for.
        const size_t cmap = table("cmap");
        for (unsigned i = 0; i < u16(cmap + 2); ++i)
            if (u16(cmap + 4 + 8 * i) == 3 && u16(cmap + 6 + 8 * i) == 1)
                return cmap + u32(cmap + 8 + 8 * i);
        // No real map can start at 0, where the file's own header is, so 0 means none was found.
        return 0;
    }
    // The offset of glyph `index` in glyf (loca in long or short form).
    size_t glyph(unsigned index) const {
        // The result is an offset in the whole file, not within glyf. The short form of loca
        // stores half the real offset, so an entry of 300 means 600 bytes into glyf. loca has one
        // entry more than there are glyphs, so glyph(index + 1) is valid for the last glyph too
        // and marks where it ends.
        const bool longForm = u16(table("head") + 50) == 1;
        const size_t loca = table("loca");
        return table("glyf") + (longForm ? u32(loca + 4 * index) : 2 * u16(loca + 2 * index));
    }
    unsigned glyphCount() const { return u16(table("maxp") + 4); }

    // Public because some damages resize or overwrite the file as a whole.
    std::string bytes;

  private:
    // Tag to the offset of its directory entry, as found in the intact file; later edits of the
    // bytes don't update it.
    std::map<std::string, size_t> tables_;
};

const fs::path kFonts = fs::path(ASSETS_DIR) / "fonts";
const std::string kKerned = "eurof75.ttf";             // kerns with a kern table
const std::string kPositioned = "Comfortaa-Bold.ttf";  // GPOS, and compound glyphs

TEST(FontReaderTest, EveryShippedFontIsRead) {
    for (const char* file : {"eurof75.ttf", "Comfortaa-Bold.ttf", "LeckerliOne-Regular.ttf"}) {
        std::string error;
        std::unique_ptr<text::Font> font = text::Font::fromBytes(fileBytes(kFonts / file), error);
        ASSERT_NE(font, nullptr) << file << ": " << error;
        EXPECT_GT(text::measure(*font, 20, "Privacy Policy").width, 0) << file;
    }
}

// Each a damage that made stb_truetype read past the font's end; every one is refused with a
// reason, and none is read.
TEST(FontReaderTest, ADamagedFontIsRefusedBeforeItIsRead) {
    // The damage edits its own copy of the font; the other two fields name the case in failures
    // and choose the font that has the table concerned.
    struct Case {
        const char* what;
        std::string file;
        std::function<void(FontBytes&)> damage;
    };
    // Beyond the end of the shipped fonts, yet still positive as a signed 32-bit number, with room
    // to add up to 255 before it would overflow.
    const uint32_t far = 0x7FFFFF00;
    const Case cases[] = {
        {"cut to its first 1000 bytes", kKerned, [](FontBytes& f) { f.bytes.resize(1000); }},
        {"cut inside its table directory", kKerned, [](FontBytes& f) { f.bytes.resize(100); }},
        {"head past the end", kKerned, [&](FontBytes& f) { f.set32(f.entry("head") + 8, far); }},
        {"cmap past the end", kKerned, [&](FontBytes& f) { f.set32(f.entry("cmap") + 8, far); }},
        {"hhea past the end", kKerned, [&](FontBytes& f) { f.set32(f.entry("hhea") + 8, far); }},
        {"loca past the end", kKerned, [&](FontBytes& f) { f.set32(f.entry("loca") + 8, far); }},
        {"hmtx longer than the file", kKerned,
         [&](FontBytes& f) { f.set32(f.entry("hmtx") + 12, far); }},
        {"more glyphs than loca holds", kKerned,
         [](FontBytes& f) { f.set16(f.table("maxp") + 4, 0xFFFF); }},
        {"no long horizontal metrics", kKerned,
         [](FontBytes& f) { f.set16(f.table("hhea") + 34, 0); }},
        {"no units per em", kKerned, [](FontBytes& f) { f.set16(f.table("head") + 18, 0); }},
        {"a glyph's location past glyf", kKerned,
         [](FontBytes& f) { f.set32(f.table("loca") + 4 * 40, 0x00FFFFFF); }},
        {"a glyph's points past its end", kKerned,
         [](FontBytes& f) {
             // The first drawn glyph (after .notdef and the space) claims 60000 points.
             for (unsigned g = 1; g < f.glyphCount(); ++g) {
                 const size_t at = f.glyph(g);
                 // Equal neighbouring offsets mean a glyph without an outline, such as a space.
                 // Exactly one contour is asked for so that the field written below is the end of
                 // the last contour.
                 if (at != f.glyph(g + 1) && f.u16(at) == 1) {
                     // After the glyph's ten-byte header come the contours' last point indices, so
                     // with one contour this field alone sets the number of points.
                     f.set16(at + 10, 60000);
                     return;
                 }
             }
         }},
        {"a character map past cmap", kKerned,
         [](FontBytes& f) {
             const size_t cmap = f.table("cmap");
             // Every record is redirected, so the damage is met whichever map the reader picks.
             for (unsigned i = 0; i < f.u16(cmap + 2); ++i) f.set32(cmap + 8 + 8 * i, 0x00FFFFF0);
         }},
        {"a glyph range read past the map", kKerned,
         [](FontBytes& f) {
             const size_t map = f.unicodeMap();
             // The header stores twice the segment count.
             const unsigned segments = f.u16(map + 6) / 2;
             // Before the range offsets come 14 header bytes, the end codes, 2 bytes of padding,
             // the start codes and the deltas, with two bytes per segment in each array. That is
             // 16 + 6 * segments, or 76 for ten segments. A range offset counts from its own
             // position, so this one points 65534 bytes further on.
             f.set16(map + 16 + 6 * segments, 0xFFFE);  // the first segment's range offset
         }},
        {"a map search that leaves its segments", kKerned,
         [](FontBytes& f) { f.set16(f.unicodeMap() + 12, 0xFFFE); }},
        {"a kerning count past the end", kKerned,
         [](FontBytes& f) { f.set16(f.table("kern") + 10, 0xFFFF); }},
        {"a GPOS lookup list past the end", kPositioned,
         [](FontBytes& f) { f.set16(f.table("GPOS") + 8, 0xFFF0); }},
        {"a compound glyph made of itself", kPositioned,
         [](FontBytes& f) {
             for (unsigned g = 0; g < f.glyphCount(); ++g) {
                 const size_t at = f.glyph(g);
                 // A compound glyph has a contour count of -1, which reads as 0xFFFF unsigned.
                 if (at != f.glyph(g + 1) && f.u16(at) == 0xFFFF) {
                     // The first component's flags are at +10 and its glyph index at +12. Naming
                     // the glyph itself would make a reader that follows components recurse
                     // without end.
                     f.set16(at + 12, g);
                     return;
                 }
             }
         }},
        {"PostScript outlines", kKerned, [](FontBytes& f) { f.bytes.replace(0, 4, "OTTO"); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so damages don't add up.
        FontBytes font(fileBytes(kFonts / c.file));
        const std::string intact = font.bytes;
        c.damage(font);
        // Catches a damage that found nothing to change, as when the search loops above meet no
        // suitable glyph; the case would otherwise test an intact font.
        ASSERT_NE(font.bytes, intact) << c.what << ": the damage changed nothing";
        // Declared inside the loop so that a reason left by an earlier case can't satisfy the
        // check below.
        std::string error;
        EXPECT_EQ(text::Font::fromBytes(font.bytes, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Gives each test an asset root of its own, where the only font is cut to its first 1000 bytes and
// a font map leads "Marker Felt" to it.
class FontFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("font-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "fonts");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(dir_ / "fonts/fontmap.txt") << "Marker Felt = cut.ttf\n";
        std::ofstream(dir_ / "fonts/cut.ttf", std::ios::binary)
            << fileBytes(kFonts / kKerned).substr(0, 1000);
        eng::FileLocator::get().setAssetRoot(dir_.string());
    }
    void TearDown() override {
        // The locator outlives the test, so its root must stop naming this directory before the
        // directory is removed.
        eng::FileLocator::get().setAssetRoot("");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(FontFolderTest, LabelsOfACutFontFallBackToTheEstimateWithOneMessage) {
    text::FontMetrics metrics;
    const eng::Size size = metrics.measureText("Marker Felt", 20, "About");
    // The estimate is 0.55 of the size per character and 1.2 of the size per line: 55 by 24 for
    // five characters at size 20.
    EXPECT_FLOAT_EQ(size.width, 0.55f * 20 * 5);
    EXPECT_FLOAT_EQ(size.height, 1.2f * 20);

    // A second library, created after the measuring above, so that its first lookup is the one
    // that reports. Capturing starts only now, which keeps output of the earlier measuring out of
    // the count.
    text::FontLibrary reporting(true);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(reporting.font("Marker Felt"), nullptr);
    // The repeated lookup must fail again, but silently.
    EXPECT_EQ(reporting.font("Marker Felt"), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot use the font 'Marker Felt' (fonts/cut.ttf)"), std::string::npos)
        << said;
    // Looks for a second message from one character past the first. Without a first one, npos + 1
    // wraps to 0 and this check passes, so the check before it is needed too.
    EXPECT_EQ(said.find("cannot use", said.find("cannot use") + 1), std::string::npos)
        << "said once: " << said;
}

// Every character of the texts the game ships has a glyph in every shipped font: no label draws
// the missing-glyph box.
TEST(ShippedTextTest, EveryCharacterHasAGlyphInEveryFont) {
    std::string texts;
    for (const char* folder : {"text", "config"})
        for (const auto& file : fs::directory_iterator(fs::path(ASSETS_DIR) / folder))
            texts += fileBytes(file.path());
    // Stopping before 127 leaves out the delete character and also keeps the loop finite where
    // char is signed and can't exceed 127.
    for (char c = ' '; c < 127; ++c) texts += c;  // the game's own labels are plain ASCII
    // Makes sure the no-break space is really among the characters tried. The next test shows that
    // one font has no such glyph, so glyph() must offer a substitute for it.
    ASSERT_NE(texts.find("\u00A0"), std::string::npos) << "the texts hold no-break spaces";
    for (const char* file : {"eurof75.ttf", "Comfortaa-Bold.ttf", "LeckerliOne-Regular.ttf"}) {
        std::string error;
        std::unique_ptr<text::Font> font = text::Font::fromBytes(fileBytes(kFonts / file), error);
        ASSERT_NE(font, nullptr) << file << ": " << error;
        // Counted per character, so a missing one gives a single failure with its number of uses.
        std::map<char32_t, int> missing;
        for (char32_t c : text::decodeUtf8(texts))
            if (c != U'\n' && c != U'\t' && c != U'\r' && font->glyph(c) == 0) ++missing[c];
        for (const auto& [c, times] : missing)
            ADD_FAILURE() << file << " has no glyph for U+" << std::hex << unsigned(c) << " ("
                          << std::dec << times << " times)";
    }
}

TEST(ShippedTextTest, ANoBreakSpaceTheFontLacksIsDrawnAsItsSpace) {
    std::string error;
    // Eurofurence has no U+00A0 of its own.
    std::unique_ptr<text::Font> font = text::Font::fromBytes(fileBytes(kFonts / kKerned), error);
    ASSERT_NE(font, nullptr) << error;
    // Asks stb_truetype directly, past the substitution in Font, to prove that the font really
    // lacks the character; otherwise the comparison below would prove nothing.
    ASSERT_EQ(stbtt_FindGlyphIndex(&font->info(), 0xA0), 0);
    const text::Raster spaced =
        text::rasterize(*font, 14, "Lumo Studio", 0, eng::TextAlign::Center);
    const text::Raster unbroken =
        text::rasterize(*font, 14, "Lumo\u00A0Studio", 0, eng::TextAlign::Center);
    EXPECT_EQ(unbroken.width, spaced.width);
    // Equal coverage means the same pixels, which rules out a missing-glyph box as well as a
    // dropped character.
    EXPECT_EQ(unbroken.coverage, spaced.coverage);
}

}  // namespace
