// "Album": the photos the player kept, newest first, as a scrolling grid of
// small copies; a tap shows one big with its date, where she can delete it
// (asked first) or export it to her pictures folder. An empty album says
// how to fill it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "album/PhotoAlbum.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
class RawImage;
class Text;
}  // namespace eng

namespace game {

class AlbumManager : public eng::Component {
 public:
  /// Longest side of a thumbnail, in pixels of the decoded copy.
  static constexpr int kThumbnailWidth = 256, kThumbnailHeight = 456;
  /// Photos decoded into thumbnails per frame: the grid's cells come at
  /// once and their pictures one by one, so the album opens within a
  /// frame however many photos it keeps (a photo takes a few milliseconds
  /// to decode, sixty of them most of a second).
  static constexpr int kThumbnailsPerFrame = 1;

  // Authored.
  eng::Ref<eng::GameObject> content;            ///< the grid's content
  eng::Ref<eng::GameObject> thumbnailTemplate;  ///< a Button with child "Photo" (RawImage); copied per photo
  eng::Ref<eng::GameObject> emptyNote;          ///< shown while the album is empty
  eng::Ref<eng::GameObject> viewer;             ///< the big view, hidden at first
  eng::Ref<eng::RawImage> viewerPhoto;
  eng::Ref<eng::Text> viewerDate;
  /// Where exports go (empty: PhotoAlbum::PicturesFolder()).
  std::string exportFolder;

  void Start() override;
  /// Decodes the next waiting thumbnails.
  void Update() override;

  /// Reads the album again and rebuilds the grid (its pictures come over
  /// the next frames; a photo that cannot be read then leaves the grid).
  void Refresh();
  /// Shows photo `index` of the grid (newest first) big.
  void Open(int index);
  void CloseViewer();
  /// Asks, then deletes the photo shown big.
  void DeleteShown();
  /// Copies the photo shown big into the pictures folder and says where.
  void ExportShown();

  /// The photos the grid shows, newest first.
  const std::vector<AlbumPhoto>& photos() const { return photos_; }
  int shownIndex() const { return shown_; }
  /// Thumbnails still to decode.
  size_t waitingThumbnails() const { return waiting_; }

 private:
  /// Decodes the thumbnail of cell `k`; false (the cell removed) when the
  /// photo cannot be read.
  bool LoadThumbnail(size_t k);
  void NameCells();
  std::vector<AlbumPhoto> photos_;
  std::vector<eng::Ref<eng::GameObject>> thumbnails_;
  std::vector<bool> loaded_;
  size_t waiting_ = 0;
  bool started_ = false;
  int shown_ = -1;
};

}  // namespace game
