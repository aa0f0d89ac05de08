#pragma once
// Why the maker refused or failed; what() is the message for the user.

#include "common/errors.h"

namespace maker {

class EMakerError : public saver::Exception {
 public:
  using saver::Exception::Exception;
};

}  // namespace maker
