# Writes the page's service worker (web/sw.js) into the build with the build's name: a hash of
# the files it keeps offline, so every build that changes any of them has a name of its own.
#   cmake -DSOURCE=web/sw.js -DOUTPUT=build-web/sw.js -DFILES="a|b|..." -P WebServiceWorker.cmake
set(sums "")
string(REPLACE "|" ";" files "${FILES}")
foreach(f ${files})
  file(SHA256 ${f} sum)
  string(APPEND sums ${sum})
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${SOURCE} text)
string(REPLACE "@QUORVEL_BUILD@" ${build} text "${text}")
file(WRITE ${OUTPUT} "${text}")
