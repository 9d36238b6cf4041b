// The round pictures: the image files of the picture directory, shuffled at the start of every
// game and then shown one per round in list order, wrapping around. The current one is
// GameState.PictureIndex / GameState.PictureTexture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the round pictures reach the screen: a file becomes a texture and an old one is let go.
// The game screen loads through the renderer's texture loader on the main thread, so the frame
// that asks for the next picture waits for it.
class TPictureLoader {
 public:
  virtual ~TPictureLoader() = default;
  // The texture made from the file, or 0 when it fails to load (the loader logs why).
  virtual uint32_t Load(const std::string& path) = 0;
  virtual void Release(uint32_t texture) = 0;
};

// The renderer's texture loader.
TPictureLoader& TexturePictureLoader();

// Full paths of the picture files, in the order found; reordered by every game's shuffle.
extern std::vector<std::string> PictureList;

// BuildGameScene, once, after emptying PictureList: appends every "*.jpg", then "*.bmp", then
// "*.tga" file of directory (which ends with a slash), logging each; when none is found, the
// single entry ProgramDir + "data/images/default.bmp" (not checked for existence).
void ScanPictureDirectory(const std::string& directory);

// StartRound in round 1: shuffles PictureList (as many random moves to the end as it has
// entries) and advances to the next picture. PictureIndex carries over from the last game.
void PickFirstPicture(TPictureLoader& loader);

// The field's update, at the end of a frame that raised NextPictureRequested (and
// PickFirstPicture): the next entry, wrapping, replaces PictureTexture. The old texture is
// deleted first; PictureTexture is 0 when the new file fails to load (the loader logs why).
void AdvancePicture(TPictureLoader& loader);
