#pragma once
// A folder of phone-sized photos made for a benchmark from the sample pictures (resized by
// ImageMagick's convert, with a little noise so that they compress as photographs do), with a
// temporary folder of its own for each show; all of it removed at the end. Photo k is named
// "SIZE-k.jpg", as the headless shows look for it.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

struct PhotoSource {
  const char* Sample;      // a file of the sample pictures' folder
  const char* Change = "";  // convert's options before the resizing ("-flop "), none by default
};

class PhotoScratch {
 public:
  // name: the folder's name in the system's temporary folder, made unique; size: "WxH".
  PhotoScratch(const std::string& name, const std::string& samples, const std::string& size,
               std::initializer_list<PhotoSource> sources)
      : FSize(size) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    FPictures = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(stamp));
    std::filesystem::create_directories(FPictures);
    int number = 0;
    for (const PhotoSource& source : sources) {
      const std::string command = "convert \"" + samples + "/" + source.Sample + "\" " + source.Change + "-resize " +
                                  size + "! -attenuate 0.4 +noise Gaussian -quality 90 \"" + Photo(++number) + "\"";
      if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the pictures: " + command);
    }
  }
  ~PhotoScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(FPictures, ignored);
  }
  PhotoScratch(const PhotoScratch&) = delete;
  PhotoScratch& operator=(const PhotoScratch&) = delete;

  std::string Photo(int number) const { return (FPictures / (FSize + "-" + std::to_string(number) + ".jpg")).string(); }
  const std::filesystem::path& Pictures() const { return FPictures; }
  // A temporary folder of its own for each show.
  std::string TempPath() {
    const std::filesystem::path temp = FPictures / ("temp-" + std::to_string(++FShows));
    std::filesystem::create_directories(temp);
    return temp.string() + "/";
  }

 private:
  std::string FSize;
  std::filesystem::path FPictures;
  int FShows = 0;
};

}  // namespace bench
