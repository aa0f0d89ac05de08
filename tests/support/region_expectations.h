#pragma once
// Compares two regions band by band, naming the first band that differs.

#include <gtest/gtest.h>

#include <cstddef>

#include "graphics/region.h"

inline void ExpectSameBands(const graphics::Region& actual, const graphics::Region& expected) {
  ASSERT_EQ(actual.bands().size(), expected.bands().size());
  for (std::size_t i = 0; i < actual.bands().size(); ++i) {
    const graphics::Region::Band& a = actual.bands()[i];
    const graphics::Region::Band& e = expected.bands()[i];
    EXPECT_EQ(a.top, e.top) << "band " << i;
    EXPECT_EQ(a.bottom, e.bottom) << "band " << i;
    EXPECT_EQ(a.spans, e.spans) << "band " << i;
  }
}
