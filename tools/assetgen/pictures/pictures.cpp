#include "pictures/pictures.h"

namespace ag {

bool GeneratePictures(AssetSink&, const TextRenderer&) { return true; }

}  // namespace ag
