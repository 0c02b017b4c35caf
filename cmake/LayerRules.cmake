# The layering rule, shared by the build's include check and its link check.
#
# The source layers, lowest first. Code in src/<layer> may include and link
# only its own layer and those before it: platform <- framework <- game <- app.
# Only src/platform may include the headers of SDL, OpenGL (with EGL, GLX and
# libepoxy) and OpenAL, or link their libraries; everything else, the tests,
# benchmarks and tools included, reaches them through the platform layer.
set(TOLVAREN_LAYERS platform framework game app)

# | what                     | matched against             |
# | system library headers   | the path inside <> or ""    |
# | system library libraries | an entry of a link list     |
set(TOLVAREN_PLATFORM_ONLY_HEADERS "^(SDL2?/|SDL[^/]*\\.h$|GL/|GLES[0-9]*/|EGL/|KHR/|epoxy/|AL/)")
set(TOLVAREN_PLATFORM_ONLY_LIBRARIES
    "^(PkgConfig::(SDL2|EPOXY|OPENAL)|SDL2(::.*|main)?|OpenGL::.*|GL|EGL|GLX|OpenGL|epoxy|OpenAL::.*|openal)$")

# Ends the check with every problem found, one a line, when there are any.
function(tolvaren_layer_verdict what problems)
  if(problems)
    string(REPLACE ";" "\n  " _report "${problems}")
    message(FATAL_ERROR "Layer check: ${what} that point up the layers or past the platform:\n  ${_report}")
  endif()
endfunction()
