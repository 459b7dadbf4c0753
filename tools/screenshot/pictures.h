// pictures.h - the pictures that the README and the reference manual show.
#ifndef TARNQUILL_SHOT_PICTURES_H
#define TARNQUILL_SHOT_PICTURES_H

#include <string>

namespace shot {

// Plays the demonstration and the examples on the emulated screen and
// writes their pictures into out_dir (docs/images in the tree); the text
// viewer shows sample_dir/sample.txt.  False after naming on standard error
// every picture that could not be made.
bool make_pictures(const std::string &sample_dir, const std::string &out_dir);

} // namespace shot

#endif
