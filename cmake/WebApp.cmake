# The app as a web page: build-web/app/web/ holds index.html (from app/web/shell.html), index.js,
# index.wasm, index.data (the assets, preloaded at /assets), the web app manifest, the service worker
# and the icon. The data folders live on IndexedDB (app/web/storage.js).
set(web_dir ${CMAKE_CURRENT_BINARY_DIR}/web)
set(web_sources ${PROJECT_SOURCE_DIR}/app/web)
set_target_properties(sumas PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${web_dir})
target_link_options(sumas PRIVATE
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--shell-file ${web_sources}/shell.html"
  "SHELL:--pre-js ${web_sources}/storage.js"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  # The automation commands of a page opened with ?automation (app/WebLoop.cpp), for browser tests.
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_sumas_automation\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]"
  # SDL's audio resumes the page's audio context on the first touch, click or key.
  # (The list is in a file: its names begin with "$", which the shell would expand.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_sources}/library-functions.json")
set_property(TARGET sumas APPEND PROPERTY LINK_DEPENDS ${web_sources}/shell.html ${web_sources}/storage.js)
add_custom_command(TARGET sumas POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_sources}/manifest.webmanifest
          ${web_sources}/service-worker.js ${PROJECT_SOURCE_DIR}/assets/pictures/GameIcon.png ${web_dir}
  VERBATIM)
