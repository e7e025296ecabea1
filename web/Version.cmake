# Writes the service worker into the site with the build's version: a hash of everything
# it caches, so that a new build is a new cache and replaces the old one.
set(files anglers.js anglers.wasm anglers.data index.html page.js manifest.webmanifest icon.svg
    icon-192.png icon-512.png)
set(all "")
foreach(name ${files})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND all ${hash})
endforeach()
file(READ ${SOURCE}/sw.js worker)
string(APPEND all ${worker})
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
string(REPLACE "@VERSION@" ${version} worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(RENAME ${SITE}/sw.js.new ${SITE}/sw.js)
