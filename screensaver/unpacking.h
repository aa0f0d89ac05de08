#pragma once
// The files the screensaver carries, written into the temporary folder at every start.

#include <memory>

#include "platform/operating_system.h"
#include "screensaver/background_unpacking.h"
#include "platform/string_list.h"

namespace screensaver {

// Writes every entry of the container appended to the program's own file to TempPrefix +
// its name (replacing a file of that name), adds each path to FileList before its file is
// created, and saves the list as TempPrefix + "filelist.tmp" (one path a line, CR LF). A
// program without a container writes nothing, the list file included. File errors are
// raised as the reader raises them and end the unpacking at once, without a list file: an
// earlier start's list, or one cut short, is deleted on the way out.
void UnpackCarriedFiles(platform::OperatingSystem& system, platform::TStringList& FileList);

// The unpacking of a start that shows the pictures (background_unpacking.h has the order of
// events): writes every carried file that is no picture and the list file, which names every
// carried file in container order, then starts writing the pictures on a worker, and answers
// it. A program without a container writes nothing and answers none. A damaged container or a
// file that fails raises the error, without a list file, before any picture is written.
std::unique_ptr<BackgroundUnpacking> StartUnpackingCarriedFiles(platform::OperatingSystem& system);

}  // namespace screensaver
