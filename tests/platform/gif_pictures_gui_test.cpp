// GIF pictures load and draw like the other picture files, also through the bounded loader.
#include "platform/draw.h"
#include "support/fixture.h"

#include <string>

using namespace platform;

namespace {

// A 1 x 1 GIF whose one pixel is red.
const unsigned char kRedGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

class GifPictures : public TempHome {};

// The port is painted white first, so the first red pixel read must come from a draw. The single
// pixel is stretched over a 10 x 10 rectangle, and (10, 10) lies inside it.
TEST_F(GifPictures, LoadAndDrawIntoARectangle) {
    const std::string path = home + "/dot.gif";
    // The length is passed because the data holds zero bytes: without it the string would end at
    // the first one, after 7 bytes.
    write_text_file(path, std::string(reinterpret_cast<const char*>(kRedGif), sizeof kRedGif));
    const int port = create_offscreen_port(20, 20);
    ASSERT_TRUE(set_port(port));
    fill_rect(port_rect(), kWhite);
    for (int pic : {load_picture(path), load_picture_bounded(path, 64)}) {
        ASSERT_NE(pic, 0);
        EXPECT_EQ(picture_frame(pic), make_rect(0, 0, 1, 1));
        draw_picture(pic, make_rect(5, 5, 15, 15));
        RGBColor c;
        ASSERT_TRUE(port_pixel(port, 10, 10, c));
        // Colour channels are 16 bits wide, so full red is 65535, not 255.
        EXPECT_EQ(c, (RGBColor{65535, 0, 0}));
        release_picture(pic);
    }
    dispose_offscreen_port(port);
}

} // namespace
