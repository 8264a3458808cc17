// Listing lines as FTP servers send them (STAT), read for a page's name,
// size, group and mode.
#include <gtest/gtest.h>

#include <string>

#include "platform/FtpListing.h"

namespace {

TEST(FtpListing, ReadsTheNameSizeAndGroupAfterTheDate) {
    struct Case {
        const char* line;
        const char* name;
        std::int64_t size;
        const char* group;  // nullptr: the line does not tell it
    };
    const Case cases[] = {
        // vsftpd (numeric owner and group, a day of two digits), ProFTPD, pyftpdlib.
        {"-rw-r--r--    1 1000     1000         8205 Apr 08 00:00 page.html", "page.html", 8205, "1000"},
        {"-rw-r--r--   1 zb       www-data     8205 Apr  8 00:00 page.html", "page.html", 8205, "www-data"},
        {"-rw-r--r--   1 zb       zb           8205 Dec 17  2025 page.html", "page.html", 8205, "zb"},
        // An owner, a group or both named like a month, before numbers that read as a day and a year.
        {"-rw-r--r--    1 Dec      33           8205 Apr  8 00:00 page.html", "page.html", 8205, "33"},
        {"-rw-r--r--    1 zb       Dec          8205 Apr  8 00:00 page.html", "page.html", 8205, "Dec"},
        {"-rw-r--r--    1 Jan      Feb            12 Mar 10  2024 page.html", "page.html", 12, "Feb"},
        {"-rw-r--r--    1 Dec 33 8205 Apr  8 00:00 page.html", "page.html", 8205, "33"},
        // A name with blanks, and one that itself starts like a date.
        {"-rw-r--r--   1 zb       zb            100 Dec 17 05:00 my page.html", "my page.html", 100, "zb"},
        {"-rw-r--r--   1 zb       zb            100 Dec 17 05:00 Jan 12 2020 results.html", "Jan 12 2020 results.html",
         100, "zb"},
        // The path it was asked by.
        {"-rw-r--r--   1 zb       zb            100 Dec 17 05:00 ./-page.html", "-page.html", 100, "zb"},
        // Without a group column (or without the links): the date one column earlier.
        {"-rw-r--r--   1 zb            100 Dec 17 05:00 page.html", "page.html", 100, nullptr},
        {"-rw-r--r--   1 Dec           100 Jan  1  2024 page.html", "page.html", 100, nullptr},
        {"-rw-r--r-- zb zb 100 Dec 17 05:00 page.html", "page.html", 100, "zb"},
        // An owner of two words (a Windows server's "unix" listing).
        {"-rwxrwxrwx   1 owner Domain Users      4096 Dec 17 05:00 page.html", "page.html", 4096, "Users"},
        // No date at all: MS-DOS style, or a line of the answer's frame.
        {"12-17-25  05:00AM                 8205 page.html", "", -1, ""},
        {"Status of page.html:", "", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::int64_t size = -1;
        std::string group;
        EXPECT_EQ(zb::ListedFileName(c.line, &size, &group), c.name);
        EXPECT_EQ(size, c.size);
        if (c.group) {
            EXPECT_EQ(group, c.group);
        }
    }
}

// A page is written with the permission bits alone: the set-ID and sticky
// bits a listing shows are not carried over to the new page.
TEST(FtpListing, TakesThePermissionBitsAlone) {
    struct Case {
        const char* permissions;
        int mode;
    };
    const Case cases[] = {
        {"-rw-r--r--", 0644}, {"-rwxr-x---", 0750}, {"-rwsr-sr-t", 0755}, {"-rwSr-Sr-T", 0644},
        {"-rwsrwsrwx", 0777}, {"----------", 0},    {"drwxr-xr-x", -1},   {"lrwxrwxrwx", -1},
        {"-rw-r--r-x+", -1},  {"-rwqr--r--", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permissions);
        EXPECT_EQ(zb::ModeOfPermissions(c.permissions), c.mode);
    }
}

}  // namespace
