#pragma once
// Compares two regions band by band, naming the first band that differs.

#include <gtest/gtest.h>

#include <cstddef>

#include "graphics/region.h"

inline void ExpectSameBands(const graphics::Region& actual, const graphics::Region& expected) {
  ASSERT_EQ(actual.Bands().size(), expected.Bands().size());
  for (std::size_t i = 0; i < actual.Bands().size(); ++i) {
    const graphics::Region::Band& a = actual.Bands()[i];
    const graphics::Region::Band& e = expected.Bands()[i];
    EXPECT_EQ(a.Top, e.Top) << "band " << i;
    EXPECT_EQ(a.Bottom, e.Bottom) << "band " << i;
    EXPECT_EQ(a.Spans, e.Spans) << "band " << i;
  }
}
