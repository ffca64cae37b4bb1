// Where the engine finds its files: the asset folder, an installed asset source, the folder of
// scaled pictures and the font map.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetSource.h"

namespace eng {

// Finds assets by bare name ("Coffee.png") under the asset folder and its subfolders images/,
// sounds/, fonts/, text/, config/, or by their asset path ("images/Coffee.png"), and reads them
// through the installed asset source: the files under the asset root unless a host installed its
// own (a device, where the assets are packaged and are no files).
//
// Pictures at content scale 2 and 4 live in images@2x/ and images@4x/ beside images/, either in
// the asset source itself or under a separate folder of scaled pictures (a desktop build draws
// them into its own tree): asset paths under images@Nx/ the source lacks are read from there.
class FileLocator {
  public:
    static FileLocator& get();
    // The folder the default source reads.
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return folder_.root(); }
    // Installs the source every asset is read from (not owned); nullptr restores the folder under
    // the asset root.
    void setAssetSource(AssetSource* source);
    AssetSource& assetSource() const { return overlay_; }
    // The folder holding images@2x/ and images@4x/ when the asset source does not; empty: none.
    void setScaledImageRoot(const std::string& dir);
    const std::string& scaledImageRoot() const { return scaled_.root(); }

    struct LocatedImage {
        std::string path;  // asset path
        int scale = 1;     // its pixels per point
    };
    // The image asset `name` (a bare name or an asset path) at the largest scale up to `scale`
    // that exists: images@4x/name, then images@2x/name, then as locate finds it at 1x.
    std::optional<LocatedImage> locateImage(const std::string& name, int scale) const;

    // The asset path of an existing asset ("images/Coffee.png" for "Coffee.png"), or nullopt.
    // Names that are no well-formed asset paths ("../x", "/x", "a//b") are never looked up.
    std::optional<std::string> locate(const std::string& name) const;
    // Whole contents of an asset, found as by locate, or nullopt.
    std::optional<std::string> readBytes(const std::string& name) const;
    // The same, for text assets.
    std::optional<std::string> readText(const std::string& name) const { return readBytes(name); }
    // A file on disk for backends that open files themselves: an absolute path names itself when
    // the file exists; otherwise the located asset's file. nullopt where the assets are no files.
    std::optional<std::string> find(const std::string& name) const;
    // The asset path of the font file for a font name, from fonts/fontmap.txt ("Marker Felt =
    // xyz.ttf"); unknown names fall back to the "Menu Default" font.
    std::optional<std::string> fontAsset(const std::string& fontName) const;
    // The same font as a file on disk (see find).
    std::optional<std::string> fontFile(const std::string& fontName) const;

  private:
    // The installed source (or the asset folder), with images@Nx/ paths it lacks read from the
    // folder of scaled pictures.
    class Overlay : public AssetSource {
      public:
        explicit Overlay(const FileLocator& owner) : owner_(owner) {}
        std::optional<std::string> read(const std::string& path) override;
        std::optional<std::string> readPrefix(const std::string& path, size_t count) override;
        bool exists(const std::string& path) override;
        std::optional<std::string> filePath(const std::string& path) override;

      private:
        AssetSource& base() const;
        // Whether `path` is under images@Nx/ and there is a folder of scaled pictures.
        bool mayBeScaled(const std::string& path) const;
        // The scaled pictures' folder when `path` is one of them and the base lacks it.
        AssetSource* scaledFor(const std::string& path) const;
        const FileLocator& owner_;
    };

    mutable FolderAssetSource folder_;
    mutable FolderAssetSource scaled_;
    AssetSource* source_ = nullptr;
    mutable Overlay overlay_{*this};
    // fonts/fontmap.txt, parsed once per asset root and source.
    unsigned generation_ = 1;
    mutable unsigned fontMapGeneration_ = 0;
    mutable std::vector<std::pair<std::string, std::string>> fontMap_;
};

}  // namespace eng
