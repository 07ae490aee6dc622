#pragma once

#include <QString>

// Whether the archive at 'path' lies on a file system of this computer's own
// disks (ext4, xfs, btrfs, tmpfs, ...), as statfs() names it. Only there may the
// engine read the archive through a memory map: on a shared network folder
// (NFS, SMB/CIFS, a FUSE mount) another computer's write is not seen through
// the map, and a folder that goes away ends the program instead of failing one
// read. A file system not on the list counts as not local.
bool onLocalFileSystem(const QString &path);
