// The game in the browser: the whole game from its splash on the page's canvas
// (engine/backends/web). The page and its files are made by `make web`.
#include "app/web/WebGame.h"
#include "engine/backends/web/WebBackend.h"

int main() {
    // Both live as long as the page: the frame loop goes on after main returns.
    static engine::web::WebBackend backend;
    static vellomar::web::WebGame game(vellomar::web::seedFromPageAddress());
    return backend.run(game);
}
