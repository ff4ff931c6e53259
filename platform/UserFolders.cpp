/*
 * Builds the path of the program's folder in the user's cache from the environment; it does not
 * create the folder.
 */
#include "platform/UserFolders.h"

#include <cstdlib>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string UserCacheFolder()
{
    // Only an absolute cache directory counts, as the desktop's base-directory rules say.
    std::string cache = Environment("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is treated as unset: HOME=/home/u then gives
    // "/home/u/.cache/Vrk/".
    if (cache.empty() || cache.front() != '/') {
        const std::string home = Environment("HOME");
        cache = !home.empty() && home.front() == '/' ? WithSlash(home) + ".cache" : std::string();
    }
    return cache.empty() ? cache : WithSlash(cache) + "Vrk/";
}
