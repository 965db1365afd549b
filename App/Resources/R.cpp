/*
 * Finds the resource folder from the location of the running executable and hands out named image
 * resources that load from it. AppResources::folder works out its path once, by letting find climb
 * the directory tree, and falls back to a path that may not exist. Each R::image accessor keeps
 * one static resource holding a name and a pointer to the shared assets path. Nothing is loaded
 * until image() is called on such a resource; the first of those calls also sets the asset folder
 * for UIImage, which later lookups by name rely on.
 */
#include "App/Resources/R.h"

#include <mutex>
#include <string>

#include "platform/core/Log.h"

// Looks the image up by name on each call and passes an empty optional on to the caller when
// UIImage has none to give. The folder pointer must be valid at the first call, since it is
// dereferenced there.
std::optional<uikit::UIImage> ImageResource::image() const {
    // The flag is static, so it is shared by all ImageResource objects, not kept per image. The
    // first one asked decides the folder and the folder of any later one is ignored, which works
    // for the accessors below because they all point at the same path. Concurrent first callers
    // wait here until the folder is set, so none reaches the lookup before that.
    static std::once_flag fixed;
    std::call_once(fixed, [this] { uikit::UIImage::setAssetFolder(*folder); });
    return uikit::UIImage::named(name);
}

// Starts in the program's own directory and climbs until a directory called folderName turns up,
// so the nearest one wins. For /opt/app/bin/tool it tries /opt/app/bin, then /opt/app, /opt and
// finally /. A bare file name has an empty parent path, so the loop body does not run and the
// result is nullopt.
std::optional<std::filesystem::path> AppResources::find(const std::filesystem::path& program) {
    std::error_code error;
    for (auto folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / folderName;
        // The overload taking an error code keeps an unreadable directory from throwing; it counts
        // as no match and the climb goes on. A plain file of that name is passed over too.
        if (std::filesystem::is_directory(candidate, error)) return candidate;
        // The parent of the root is the root itself, so the empty check alone would loop forever
        // on an absolute path. The root is tested as a candidate before this stops the climb.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

// The lambda runs on the first call only, so the search and the log message happen at most once
// per process. A folder created later is not noticed until a restart.
const std::filesystem::path& AppResources::folder() {
    static const std::filesystem::path path = [] {
        std::error_code error;
        // On Linux this link leads to the running executable, which makes the search independent
        // of the working directory. If reading it fails, program stays empty and the search is
        // skipped.
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (const auto found = error ? std::nullopt : find(program)) return *found;
        platform::log("No " + std::string(folderName) + " folder beside " + program.string() +
                      " or above it: images and fonts are missing");
        // Callers get a path even when nothing was found, so its existence must not be assumed.
        // With an empty program the parent is empty as well, and the result is folderName alone,
        // relative to the working directory.
        return program.parent_path() / folderName;
    }();
    return path;
}

namespace {

// Gives the resources below one path object with a stable address. They store a pointer to it, so
// it has to be a static and not a temporary. It is complete before the first resource that takes
// its address, and is therefore destroyed after it.
const std::filesystem::path& assets() {
    static const std::filesystem::path path = AppResources::assetsFolder();
    return path;
}

}  // namespace

// The accessors from here on share one pattern: the static is built on the first call, later calls
// return the same reference, and no image file is opened. The quoted text is what reaches
// UIImage::named, so renaming an accessor alone does not change which image is looked up.
const ImageResource& R::image::icn_arrow_right() {
    static const ImageResource resource{"icn_arrow_right", &assets()};
    return resource;
}
const ImageResource& R::image::icn_back() {
    static const ImageResource resource{"icn_back", &assets()};
    return resource;
}
const ImageResource& R::image::icn_button_phone() {
    static const ImageResource resource{"icn_button_phone", &assets()};
    return resource;
}
const ImageResource& R::image::icn_card_history() {
    static const ImageResource resource{"icn_card_history", &assets()};
    return resource;
}
const ImageResource& R::image::icn_card_placeholder() {
    static const ImageResource resource{"icn_card_placeholder", &assets()};
    return resource;
}
const ImageResource& R::image::icn_cart() {
    static const ImageResource resource{"icn_cart", &assets()};
    return resource;
}
const ImageResource& R::image::icn_check_box_select() {
    static const ImageResource resource{"icn_check_box_select", &assets()};
    return resource;
}
// The enabled counterpart is named icn_check_box_select, without the "ed", so a disabled name
// cannot be formed by adding a suffix to the enabled one.
const ImageResource& R::image::icn_check_box_selected_disable() {
    static const ImageResource resource{"icn_check_box_selected_disable", &assets()};
    return resource;
}
const ImageResource& R::image::icn_check_box_unselected_disable() {
    static const ImageResource resource{"icn_check_box_unselected_disable", &assets()};
    return resource;
}
const ImageResource& R::image::icn_check_box_unselected() {
    static const ImageResource resource{"icn_check_box_unselected", &assets()};
    return resource;
}
const ImageResource& R::image::icn_close() {
    static const ImageResource resource{"icn_close", &assets()};
    return resource;
}
const ImageResource& R::image::icn_contract() {
    static const ImageResource resource{"icn_contract", &assets()};
    return resource;
}
const ImageResource& R::image::icn_delete() {
    static const ImageResource resource{"icn_delete", &assets()};
    return resource;
}
const ImageResource& R::image::icn_disclosure_closed() {
    static const ImageResource resource{"icn_disclosure_closed", &assets()};
    return resource;
}
const ImageResource& R::image::icn_disclosure_opened() {
    static const ImageResource resource{"icn_disclosure_opened", &assets()};
    return resource;
}
const ImageResource& R::image::icn_download() {
    static const ImageResource resource{"icn_download", &assets()};
    return resource;
}
const ImageResource& R::image::icn_dropDown() {
    static const ImageResource resource{"icn_dropDown", &assets()};
    return resource;
}
const ImageResource& R::image::icn_editFilter() {
    static const ImageResource resource{"icn_editFilter", &assets()};
    return resource;
}
const ImageResource& R::image::icn_filter_tag_close() {
    static const ImageResource resource{"icn_filter_tag_close", &assets()};
    return resource;
}
const ImageResource& R::image::icn_filter() {
    static const ImageResource resource{"icn_filter", &assets()};
    return resource;
}
// Looked up separately from icn_back; changing one leaves the other as it was.
const ImageResource& R::image::icn_header_back() {
    static const ImageResource resource{"icn_header_back", &assets()};
    return resource;
}
const ImageResource& R::image::icn_like_fill() {
    static const ImageResource resource{"icn_like_fill", &assets()};
    return resource;
}
const ImageResource& R::image::icn_like() {
    static const ImageResource resource{"icn_like", &assets()};
    return resource;
}
const ImageResource& R::image::icn_list_menu() {
    static const ImageResource resource{"icn_list_menu", &assets()};
    return resource;
}
const ImageResource& R::image::icn_logout() {
    static const ImageResource resource{"icn_logout", &assets()};
    return resource;
}
const ImageResource& R::image::icn_vedra_logo() {
    static const ImageResource resource{"icn_vedra_logo", &assets()};
    return resource;
}
const ImageResource& R::image::icn_measureRestrictions() {
    static const ImageResource resource{"icn_measureRestrictions", &assets()};
    return resource;
}
const ImageResource& R::image::icn_menu_catalog() {
    static const ImageResource resource{"icn_menu_catalog", &assets()};
    return resource;
}
const ImageResource& R::image::icn_menu_favorite() {
    static const ImageResource resource{"icn_menu_favorite", &assets()};
    return resource;
}
const ImageResource& R::image::icn_menu_folder() {
    static const ImageResource resource{"icn_menu_folder", &assets()};
    return resource;
}
const ImageResource& R::image::icn_menu_profile() {
    static const ImageResource resource{"icn_menu_profile", &assets()};
    return resource;
}
const ImageResource& R::image::icn_menu_shopping_cart() {
    static const ImageResource resource{"icn_menu_shopping_cart", &assets()};
    return resource;
}
const ImageResource& R::image::icn_minus() {
    static const ImageResource resource{"icn_minus", &assets()};
    return resource;
}
const ImageResource& R::image::icn_no_visiblity() {
    static const ImageResource resource{"icn_no_visiblity", &assets()};
    return resource;
}
const ImageResource& R::image::icn_order_history() {
    static const ImageResource resource{"icn_order_history", &assets()};
    return resource;
}
const ImageResource& R::image::icn_pay() {
    static const ImageResource resource{"icn_pay", &assets()};
    return resource;
}
const ImageResource& R::image::icn_payed() {
    static const ImageResource resource{"icn_payed", &assets()};
    return resource;
}
const ImageResource& R::image::icn_pin_marker_small() {
    static const ImageResource resource{"icn_pin_marker_small", &assets()};
    return resource;
}
const ImageResource& R::image::icn_placemarker() {
    static const ImageResource resource{"icn_placemarker", &assets()};
    return resource;
}
const ImageResource& R::image::icn_plus() {
    static const ImageResource resource{"icn_plus", &assets()};
    return resource;
}
const ImageResource& R::image::icn_preorderOnly() {
    static const ImageResource resource{"icn_preorderOnly", &assets()};
    return resource;
}
const ImageResource& R::image::icn_radio_button_selected_disable() {
    static const ImageResource resource{"icn_radio_button_selected_disable", &assets()};
    return resource;
}
const ImageResource& R::image::icn_radio_button_selected() {
    static const ImageResource resource{"icn_radio_button_selected", &assets()};
    return resource;
}
const ImageResource& R::image::icn_radio_button_unselect() {
    static const ImageResource resource{"icn_radio_button_unselect", &assets()};
    return resource;
}
// As with the check boxes, the stem differs from the enabled icn_radio_button_unselect, so both
// names have to be written out.
const ImageResource& R::image::icn_radio_button_unselected_disable() {
    static const ImageResource resource{"icn_radio_button_unselected_disable", &assets()};
    return resource;
}
const ImageResource& R::image::icn_reaserch() {
    static const ImageResource resource{"icn_reaserch", &assets()};
    return resource;
}
const ImageResource& R::image::icn_regionRestricions() {
    static const ImageResource resource{"icn_regionRestricions", &assets()};
    return resource;
}
const ImageResource& R::image::icn_remove() {
    static const ImageResource resource{"icn_remove", &assets()};
    return resource;
}
const ImageResource& R::image::icn_shipped() {
    static const ImageResource resource{"icn_shipped", &assets()};
    return resource;
}
const ImageResource& R::image::icn_shipping() {
    static const ImageResource resource{"icn_shipping", &assets()};
    return resource;
}
const ImageResource& R::image::icn_star() {
    static const ImageResource resource{"icn_star", &assets()};
    return resource;
}
const ImageResource& R::image::icn_visible() {
    static const ImageResource resource{"icn_visible", &assets()};
    return resource;
}
const ImageResource& R::image::img_category_thumb() {
    static const ImageResource resource{"img_category_thumb", &assets()};
    return resource;
}
const ImageResource& R::image::img_construction_items() {
    static const ImageResource resource{"img_construction_items", &assets()};
    return resource;
}
const ImageResource& R::image::img_launch_text() {
    static const ImageResource resource{"img_launch_text", &assets()};
    return resource;
}
const ImageResource& R::image::img_launch() {
    static const ImageResource resource{"img_launch", &assets()};
    return resource;
}
const ImageResource& R::image::img_logo() {
    static const ImageResource resource{"img_logo", &assets()};
    return resource;
}
const ImageResource& R::image::icon_promotion_placeholder() {
    static const ImageResource resource{"icon_promotion_placeholder", &assets()};
    return resource;
}
const ImageResource& R::image::image_background_label() {
    static const ImageResource resource{"image_background_label", &assets()};
    return resource;
}
// A different resource from icon_promotion_placeholder, although the names differ only by the
// prefix.
const ImageResource& R::image::promotion_placeholder() {
    static const ImageResource resource{"promotion_placeholder", &assets()};
    return resource;
}
const ImageResource& R::image::search_result() {
    static const ImageResource resource{"search_result", &assets()};
    return resource;
}
