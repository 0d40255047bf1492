# Writes OUTPUT, a C++ source holding the bytes of every file in INPUTS and
# the table resources::embeddedArtwork() answers (resources/embedded_artwork.h):
# name = file name, type = its extension in upper case, as the resource
# script declares them.
#   cmake -DINPUTS=a.png;b.png -DOUTPUT=embedded.cpp -P embed_resources.cmake

set(arrays "")
set(entries "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  get_filename_component(extension ${input} LAST_EXT)
  string(SUBSTRING "${extension}" 1 -1 type)
  string(TOUPPER "${type}" type)
  file(SIZE ${input} size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${input} is empty; an embedded resource needs at least one byte")
  endif()

  file(READ ${input} hex HEX)
  # Sixteen bytes a line, each as 0xNN.
  string(REPEAT "." 32 line)
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "// ${name}, ${size} bytes\nconst unsigned char kBytes${index}[] = {\n${bytes}\n};\n\n")
  string(APPEND entries "    {\"${name}\", \"${type}\", kBytes${index}, sizeof kBytes${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(CONFIGURE OUTPUT ${OUTPUT} @ONLY CONTENT [=[
// Made by resources/embed_resources.cmake from the files it names: change
// those files, never this one.
#include "resources/embedded_artwork.h"

namespace {

@arrays@const platform::EmbeddedResource kTable[] = {
@entries@};

}  // namespace

namespace resources {

std::span<const platform::EmbeddedResource> embeddedArtwork() { return kTable; }

}  // namespace resources
]=])
