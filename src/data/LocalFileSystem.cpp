#include "LocalFileSystem.h"

#include <QFile>

#include <sys/vfs.h>

#include <cstdint>
#include <initializer_list>

bool onLocalFileSystem(const QString &path)
{
    struct statfs fs {};
    if (statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return false;
    // The magic numbers of linux/magic.h, written out: the header is not on
    // every build machine.
    const auto type = std::uint32_t(fs.f_type);
    for (std::uint32_t local : {0xEF53u /* ext2, ext3, ext4 */, 0x58465342u /* xfs */, 0x9123683Eu /* btrfs */,
                                0x01021994u /* tmpfs */, 0x794C7630u /* overlayfs */, 0xF2F52010u /* f2fs */,
                                0x2FC12FC1u /* zfs */, 0x52654973u /* reiserfs */, 0x3153464Au /* jfs */})
        if (type == local)
            return true;
    return false;
}
