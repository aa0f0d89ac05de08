#pragma once
// Why the packing tool refused or failed: the message names the file and the reason.

#include "common/errors.h"

namespace container {

class EPackError : public saver::Exception {
 public:
  using saver::Exception::Exception;
};

}  // namespace container
