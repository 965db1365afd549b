#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/uikit/views/UIImage.h"

// One image asset of the app: its name and the folder it loads from. A misspelt name is a build error.
struct ImageResource {
    std::string name;
    const std::filesystem::path* folder;

    // The asset's image, or none when the folder holds no such asset. The first image fixes the image asset
    // folder to this one; it is never switched back and forth.
    std::optional<uikit::UIImage> image() const;
};

// The app's resources: fonts and images, in a folder named "VedraResources" beside the program or in one of the
// folders above it, found as a bundle is: from where the program is, so a moved program keeps them.
struct AppResources {
    static constexpr const char* folderName = "VedraResources";

    // Found once, from the running program, and shared by every resource.
    static const std::filesystem::path& folder();
    // The resource folder for the program at `program`; none when neither its folder nor one above holds one.
    static std::optional<std::filesystem::path> find(const std::filesystem::path& program);
    static std::filesystem::path fontsFolder() { return folder() / "Fonts"; }
    static std::filesystem::path assetsFolder() { return folder() / "Assets"; }
};

// The catalogue of image assets, one constant per asset, each made on first use.
struct R {
    struct image {
        static const ImageResource& icn_arrow_right();
        static const ImageResource& icn_back();
        static const ImageResource& icn_button_phone();
        static const ImageResource& icn_card_history();
        static const ImageResource& icn_card_placeholder();
        static const ImageResource& icn_cart();
        static const ImageResource& icn_check_box_select();
        static const ImageResource& icn_check_box_selected_disable();
        static const ImageResource& icn_check_box_unselected_disable();
        static const ImageResource& icn_check_box_unselected();
        static const ImageResource& icn_close();
        static const ImageResource& icn_contract();
        static const ImageResource& icn_delete();
        static const ImageResource& icn_disclosure_closed();
        static const ImageResource& icn_disclosure_opened();
        static const ImageResource& icn_download();
        static const ImageResource& icn_dropDown();
        static const ImageResource& icn_editFilter();
        static const ImageResource& icn_filter_tag_close();
        static const ImageResource& icn_filter();
        static const ImageResource& icn_header_back();
        static const ImageResource& icn_like_fill();
        static const ImageResource& icn_like();
        static const ImageResource& icn_list_menu();
        static const ImageResource& icn_logout();
        static const ImageResource& icn_vedra_logo();
        static const ImageResource& icn_measureRestrictions();
        static const ImageResource& icn_menu_catalog();
        static const ImageResource& icn_menu_favorite();
        static const ImageResource& icn_menu_folder();
        static const ImageResource& icn_menu_profile();
        static const ImageResource& icn_menu_shopping_cart();
        static const ImageResource& icn_minus();
        static const ImageResource& icn_no_visiblity();
        static const ImageResource& icn_order_history();
        static const ImageResource& icn_pay();
        static const ImageResource& icn_payed();
        static const ImageResource& icn_pin_marker_small();
        static const ImageResource& icn_placemarker();
        static const ImageResource& icn_plus();
        static const ImageResource& icn_preorderOnly();
        static const ImageResource& icn_radio_button_selected_disable();
        static const ImageResource& icn_radio_button_selected();
        static const ImageResource& icn_radio_button_unselect();
        static const ImageResource& icn_radio_button_unselected_disable();
        static const ImageResource& icn_reaserch();
        static const ImageResource& icn_regionRestricions();
        static const ImageResource& icn_remove();
        static const ImageResource& icn_shipped();
        static const ImageResource& icn_shipping();
        static const ImageResource& icn_star();
        static const ImageResource& icn_visible();
        static const ImageResource& img_category_thumb();
        static const ImageResource& img_construction_items();
        static const ImageResource& img_launch_text();
        static const ImageResource& img_launch();
        static const ImageResource& img_logo();
        static const ImageResource& icon_promotion_placeholder();
        static const ImageResource& image_background_label();
        static const ImageResource& promotion_placeholder();
        static const ImageResource& search_result();
    };
};
