// SPDX-License-Identifier: Zlib
// A test-only application: the key 'f' makes a fatal diagnostic, so that the
// page's report of a program that ends with status -1 can be seen.
#include "zru.h"

namespace {

class fatalOnKey : public zrApp {
public:
    void keyDown(char key) override
    {
        if (key == 'f') {
            zruDebug(1, "fatalOnKey: the f key ends this program");
        }
        zrApp::keyDown(key);
    }
};

} // namespace

zrApp* makeApp(void)
{
    return new fatalOnKey();
}

const char my_type[4] = "App";
