/*
 * Draws a string as a row of equal cells cut out of one texture. The texture, cell size and start
 * character are stored when the label is created, and setString works out the content size from
 * them. At draw time each byte of the text becomes a cell number, which picks the part of the
 * texture for one quad. The text is read byte by byte, so a character of several bytes takes
 * several places.
 */
#include "engine/Label.h"
#include "engine/TextureCache.h"

namespace eng {

Ref<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                                   int cellWidth, int cellHeight, char startChar) {
    Ref<LabelAtlas> label = makeRef<LabelAtlas>();
    if (!label->init()) return nullptr;
    label->texture_ = TextureCache::get().addImage(charMapFile);
    label->cellW_ = cellWidth;
    label->cellH_ = cellHeight;
    label->start_ = startChar;
    // Comes last, because setString reads the cell size to work out the content size.
    label->setString(text);
    return label;
}

LabelAtlas::LabelAtlas() {
    anchor_ = {0, 0};
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    contentSize_ = {float(text_.size()) * float(cellW_), float(cellH_)};
}

void LabelAtlas::draw(DrawList& out, const Transform& nodeToWorld) {
    // Zero cell sizes must stop here, since the next lines divide by them.
    if (!texture_ || cellW_ <= 0 || cellH_ <= 0) return;
    const int columns = texture_->width() / cellW_;
    const int rows = texture_->height() / cellH_;
    if (columns <= 0 || rows <= 0) return;
    for (size_t i = 0; i < text_.size(); ++i) {
        // Going through unsigned char keeps bytes above 127 from turning negative where char is
        // signed. With start character '0' (48), '7' (55) gives cell 7.
        const int cell =
            int(static_cast<unsigned char>(text_[i])) - int(static_cast<unsigned char>(start_));
        // A character outside the atlas takes its place but shows nothing.
        if (cell < 0 || cell >= columns * rows) continue;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Quad;
        const float x0 = float(i) * float(cellW_), x1 = x0 + float(cellW_);
        const float h = float(cellH_);
        cmd.corners[0] = nodeToWorld.apply({x0, 0});
        cmd.corners[1] = nodeToWorld.apply({x1, 0});
        cmd.corners[2] = nodeToWorld.apply({x1, h});
        cmd.corners[3] = nodeToWorld.apply({x0, h});
        cmd.color = {color_.r, color_.g, color_.b, opacity_};
        cmd.texture = texture_.get();
        // Cells count left to right, then down a row: with 10 columns of 16 x 20 cells, cell 13 is
        // column 3 of row 1, at (48, 20).
        cmd.texRect = Rect(float((cell % columns) * cellW_), float((cell / columns) * cellH_),
                           float(cellW_), float(cellH_));
        out.commands.push_back(std::move(cmd));
    }
}

}  // namespace eng
