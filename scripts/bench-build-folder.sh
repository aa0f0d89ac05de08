# Sourced by the benchmark scripts, from the repository root: configures the folder the
# benchmarks build in and names it in build_dir. BUILD_DIR chooses another folder than the
# native preset's, configured like it.
if [ -n "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=ON >/dev/null
  build_dir=$BUILD_DIR
else
  cmake --preset native >/dev/null
  build_dir=build/native
fi
