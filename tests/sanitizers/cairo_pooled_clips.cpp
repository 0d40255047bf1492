// What the thread checker reports of cairo with no code of ours: two threads,
// each painting a picture through nested clips onto a surface of its own, as
// two editors on threads of their own do. cairo reuses freed clips across
// threads through pools it guards with atomic operations the checker cannot
// see, so a clip made on one thread and copied on the other reads as a race.
#include <cairo.h>

#include <thread>

namespace {

void paintThroughClips() {
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
    for (int i = 0; i < 200; ++i) {
        cairo_t* cr = cairo_create(target);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, 40, 40);
        cairo_clip(cr);
        cairo_save(cr);
        cairo_rectangle(cr, 5, 5, 10, 10);
        cairo_clip(cr);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_restore(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(picture);
    cairo_surface_destroy(target);
}

}  // namespace

int main() {
    std::thread first(paintThroughClips);
    std::thread second(paintThroughClips);
    first.join();
    second.join();
    return 0;
}
