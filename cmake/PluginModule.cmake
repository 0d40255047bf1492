# crumbler_link_plugin_module(TARGET): how every Linux build of the plug-in
# module links (the product, and the tests' copy with stand-in artwork).
# - The export list names the two entries only.
# - Every symbol resolves when the module is linked, not when a host loads it.
# - nodelete: once loaded, the module stays for the life of the process, and
#   with it the libraries it brought in: cairo, pixman and fontconfig keep
#   process-wide caches that they never free. A host that unloads the
#   plug-in and loads it again (after a scan, between sessions) would
#   otherwise lose those caches at each unload and build them anew, about
#   half a megabyte each time once an editor had been open, and the
#   plug-in's own process-wide state (the noise table and its generators)
#   would start over as if no instance had run.
function(crumbler_link_plugin_module target)
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/vst2-exports.map
    -Wl,--no-undefined
    -Wl,-z,nodelete)
endfunction()
