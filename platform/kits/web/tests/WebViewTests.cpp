/*
 * Runs the web view against a loopback server and taps its pages as a user would. A test loads a
 * page, turns the main loop until loading ends, then draws on what the delegate was told, what the
 * view shows and which requests reached the server. The first tests cover navigation: links,
 * redirects, refusals, other hosts and time limits. The later ones look at the laid-out page:
 * text, tables, picture sizes and jumps to anchors.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "Halden/Route.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/Server.h"

namespace {

using kits::WKNavigationActionPolicy;
using kits::WKNavigationType;
using platform::runMainLoopUntil;

loopback::Answer html(std::string body) { return {.body = std::move(body), .contentType = "text/html; charset=utf-8"}; }

// The buffer writes straight into `bytes`, so the array holds the finished PNG once save returns.
// A new QImage has undefined pixels, hence the fill.
loopback::Answer png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {.body = bytes.toStdString(), .contentType = "image/png"};
}

loopback::Answer redirect(std::string location) {
    return {.status = 302, .headers = {{"Location", std::move(location)}}, .contentType = "text/plain"};
}

// What the payment screen does: every address goes to its watcher; only the addresses `refused` names are
// stopped.
class RecordingDelegate : public kits::WKNavigationDelegate {
public:
    // Notes the address before answering, so refused addresses are in `decisions` too, and answers
    // before it returns.
    void decidePolicyFor(kits::WKWebView&, const kits::WKNavigationAction& action,
                         std::function<void(WKNavigationActionPolicy)> decisionHandler) override {
        const auto address = action.request.url.absoluteString();
        decisions.emplace_back(address, action.navigationType);
        // `refused` matches anywhere in the absolute address, so "/failure" is enough without the
        // host. While it is unset, nothing is stopped.
        decisionHandler(refused && address.find(*refused) != std::string::npos ? WKNavigationActionPolicy::cancel
                                                                               : WKNavigationActionPolicy::allow);
    }
    // Notes the address the view reports once loading is over, which after a redirect is the final
    // one.
    void didFinish(kits::WKWebView& webView, const kits::WKNavigation&) override {
        finished.push_back(webView.url()->absoluteString());
    }
    void didFailProvisionalNavigation(kits::WKWebView&, const kits::WKNavigation&, const kits::NSError& error) override {
        failures.push_back(error);
    }

    std::optional<std::string> refused;
    std::vector<std::pair<std::string, WKNavigationType>> decisions;
    std::vector<std::string> finished;
    std::vector<kits::NSError> failures;
};

// Gives each test a fresh server, view and delegate. Members are built top to bottom and destroyed
// in reverse: the view's initialiser calls `server`, so `server` has to stand above it, and it
// also outlives the view.
class WebView : public testing::Test {
protected:
    void SetUp() override {
        render::Backend::start();
        server.setPageAnswer("/pay/form.html", html(
            "<html><head><title>Оплата заказа</title></head><body><h1>Заказ 7</h1>"
            "<p>Сумма 1 200,00 ₽</p><p><a href=\"confirm?order=7\">pay</a></p><p><a href=\"/pay/cancel\">cancel</a></p>"
            "<p><a href=\"https://bank.example/help\">help</a></p></body></html>"));
        server.setPageAnswer("/pay/confirm", redirect("https://" + server.host() + "/success?order=7"));
        server.setPageAnswer("/pay/cancel", redirect("/failure"));
        server.setPageAnswer("/success", html("<p>Оплачено</p>"));
        server.setPageAnswer("/failure", html("<p>Не оплачено</p>"));
        server.setPageAnswer("/loop", redirect("/loop"));
        webView->setNavigationDelegate(delegate);
        window->setBackgroundColor(uikit::UIColor::white());
        window->addSubview(webView);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
    }
    // The main loop is shared by the tests of this process. Work still queued on it is dropped
    // here, while the fixture's objects are alive, instead of running in the next test.
    void TearDown() override { platform::RunLoop::main().discardPending(); }

    std::string address(const std::string& path) const { return "https://" + server.host() + path; }

    void load(const std::string& path, double timeout = 60) {
        webView->load({.url = *kits::URL::fromString(address(path)), .timeoutInterval = timeout});
    }
    // True once loading has ended in whatever way: a refused or failed navigation settles as well,
    // so the tests check the delegate's records afterwards.
    bool settled() { return runMainLoopUntil([&] { return !webView->isLoading(); }); }

    loopback::Server server;
    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(uikit::CGRect{0, 0, 320, 480});
    std::shared_ptr<kits::WKWebView> webView = [this] {
        // Pages are served over https, so the view is handed the test server's certificate file as
        // an extra one to accept.
        auto view = kits::WKWebView::create(kits::WKWebViewConfiguration{
            .serverHost = server.host(), .extraCaFile = server.certificatePath().string()});
        view->setFrame({0, 0, 320, 480});
        return view;
    }();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(WebView, PaysThroughTheRedirectToTheSuccessAddress) {
    load("/pay/form.html");
    ASSERT_TRUE(settled());
    EXPECT_EQ(delegate->finished, std::vector<std::string>{address("/pay/form.html")});
    EXPECT_EQ(webView->title(), "Оплата заказа");

    // "confirm?order=7" is read against /pay/form.html and becomes /pay/confirm?order=7, whose
    // answer redirects to /success?order=7.
    driver.tap(webView->pageView()->link("pay"));
    ASSERT_TRUE(settled());
    // The redirect's target is put to the delegate as a step of its own, and counts as `other`
    // although a tap began it.
    const std::vector<std::pair<std::string, WKNavigationType>> decisions{
        {address("/pay/form.html"), WKNavigationType::other},
        {address("/pay/confirm?order=7"), WKNavigationType::linkActivated},
        {address("/success?order=7"), WKNavigationType::other},
    };
    EXPECT_EQ(delegate->decisions, decisions);
    EXPECT_EQ(webView->url()->absoluteString(), address("/success?order=7"));
    EXPECT_EQ(webView->pageView()->labels().front()->text(), "Оплачено");
    EXPECT_TRUE(delegate->failures.empty());
}

TEST_F(WebView, AStoppedRedirectToTheFailureAddressLoadsNothing) {
    delegate->refused = "/failure";
    load("/pay/form.html");
    ASSERT_TRUE(settled());
    driver.tap(webView->pageView()->link("cancel"));
    ASSERT_TRUE(settled());
    // The form, the tapped link, then the redirect's target; the assert also keeps decisions[2]
    // within range.
    ASSERT_EQ(delegate->decisions.size(), 3u);
    EXPECT_EQ(delegate->decisions[2].first, address("/failure"));
    // The refusal has to come before the request: no fetch of the refused page may reach the
    // server.
    EXPECT_EQ(server.pageRequestCount("/failure"), 0u);
    // The form stays, and nothing is reported for the stopped navigation.
    EXPECT_EQ(webView->url()->absoluteString(), address("/pay/form.html"));
    EXPECT_EQ(delegate->finished.size(), 1u);
    EXPECT_TRUE(delegate->failures.empty());
}

TEST_F(WebView, AnAddressOfAnotherHostIsDecidedOnButNeverLoadsInside) {
    load("/pay/form.html");
    ASSERT_TRUE(settled());
    driver.tap(webView->pageView()->link("help"));
    ASSERT_TRUE(settled());
    // The delegate allowed this address, so the failure below comes from the view's own rule on
    // hosts.
    EXPECT_EQ(delegate->decisions.back(), std::make_pair(std::string("https://bank.example/help"), WKNavigationType::linkActivated));
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].domain, "WebKitErrorDomain");
    EXPECT_EQ(webView->url()->absoluteString(), address("/pay/form.html"));

    // Nor does plain http of the server's own host.
    webView->load({.url = *kits::URL::fromString("http://" + server.host() + "/pay/form.html")});
    // No turn of the main loop lies between the load and this check, so the refusal has to be
    // immediate.
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(delegate->failures.size(), 2u);
    EXPECT_EQ(server.pageRequestCount("/pay/form.html"), 1u);
}

TEST_F(WebView, ARequestFailsWhenItsTimeIsUp) {
    // The answer is held back for 10 seconds, well past the 2 allowed, so the time limit decides
    // the outcome.
    server.addFault(halden::Operation::getCountry, loopback::Fault::delayed(std::chrono::seconds(10)));
    webView->load({.url = *kits::URL::fromString(server.endpointUrl() + halden::routeFor(halden::Operation::getCountry).resolve({})),
                   .timeoutInterval = 2});
    // Stops one millisecond short of 2 seconds, and the next step reaches them exactly: the limit
    // must act neither early nor late.
    driver.advance(std::chrono::milliseconds(1999));
    EXPECT_TRUE(webView->isLoading());
    driver.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(webView->isLoading());
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].domain, "NSURLErrorDomain");
    EXPECT_EQ(delegate->failures[0].code, -1001);
}

TEST_F(WebView, EndlessRedirectsFail) {
    load("/loop");
    ASSERT_TRUE(settled());
    // One decision for the first load and one for each redirect followed, up to the limit.
    EXPECT_EQ(delegate->decisions.size(), std::size_t(kits::WKWebView::redirectLimit) + 1);
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].code, -1007);
}

TEST_F(WebView, ShowsTextHeadingsLinksPicturesAndTables) {
    platform::TemporaryDirectory cache;
    // The loader keeps its files in `cache`, a directory of this test. Setting the shared loader
    // to null at the end drops it before `cache` is destroyed.
    kits::ImageLoader::setShared(std::make_shared<kits::ImageLoader>(kits::ImageLoader::Options{
        .serverHost = server.host(), .cacheDirectory = cache.path(), .extraCaFile = server.certificatePath().string()}));
    server.setPageAnswer("/docs/rules.html", html(
        "<h1>Правила</h1><p>Текст правил с <a href='#more'>ссылкой</a>.</p>"
        "<img src='/images/none.png' width='50' height='20'>"
        "<table><tr><th>Услуга</th><th>Цена</th></tr><tr><td>Доставка</td><td>500 ₽</td></tr></table>"));
    load("/docs/rules.html");
    ASSERT_TRUE(settled());
    webView->layoutIfNeeded();
    const auto& page = *webView->pageView();
    std::vector<std::string> texts;
    for (const auto& label : page.labels()) texts.push_back(label->text().value_or(""));
    // A paragraph becomes one label per run, so the link and the full stop after it stand alone,
    // and the space before the link stays with the first run. The picture has no alt text and adds
    // no label.
    EXPECT_EQ(texts, (std::vector<std::string>{"Правила", "Текст правил с ", "ссылкой", ".", "Услуга", "Цена",
                                               "Доставка", "500 ₽"}));
    const auto labels = page.labels();
    EXPECT_GT(labels[0]->font().pointSize(), labels[1]->font().pointSize());
    // Runs of one paragraph flow on one line; table cells sit side by side.
    EXPECT_EQ(labels[1]->frame().origin.y, labels[2]->frame().origin.y);
    EXPECT_GT(labels[2]->frame().origin.x, labels[1]->frame().origin.x);
    // Labels 6 and 7 are the cells of the table's second row, after one heading, three runs and
    // two header cells.
    EXPECT_EQ(labels[6]->frame().origin.y, labels[7]->frame().origin.y);
    ASSERT_EQ(page.images().size(), 1u);
    EXPECT_EQ(page.images()[0]->frame().size, (uikit::CGSize{50, 20}));
    EXPECT_GT(page.contentSize().height, labels[7]->frame().origin.y);
    kits::ImageLoader::setShared(nullptr);
}

TEST_F(WebView, LooksLikeAReadableDocument) {
    server.setPageAnswer("/api/files/web/rules.html", html(
        "<html><head><title>Правила</title></head><body>"
        "<h1>Правила продажи</h1>"
        "<p>Покупатель оформляет заявку в приложении. Поставщик подтверждает её и выставляет счёт; "
        "оплатить счёт можно <a href='/pay/form.html'>на странице оплаты</a>.</p>"
        "<h3>Сроки</h3><ul><li>самовывоз — в день оплаты;</li><li>доставка — до трёх дней.</li></ul>"
        "<table><tr><th>Услуга</th><th>Цена</th></tr><tr><td>Доставка по городу</td><td>1 500 ₽</td></tr>"
        "<tr><td>Разгрузка</td><td>800 ₽</td></tr></table>"
        "<script>document.body.innerHTML = 'never'</script></body></html>"));
    load("/api/files/web/rules.html");
    ASSERT_TRUE(settled());
    webView->layoutIfNeeded();
    EXPECT_SCREENSHOT(*webView, "web_document");
}

TEST_F(WebView, PicturesTakeTheSizeThePageGivesAndOnesThatCannotBeHadShowTheirAltText) {
    platform::TemporaryDirectory cache;
    kits::ImageLoader::setShared(std::make_shared<kits::ImageLoader>(kits::ImageLoader::Options{
        .serverHost = server.host(), .cacheDirectory = cache.path(), .extraCaFile = server.certificatePath().string()}));
    server.setPageAnswer("/images/wide.png", png(600, 300));
    server.setPageAnswer("/images/small.png", png(40, 20));
    // Both sources are twice as wide as high. Width 100 alone gives height 50, and height 40 alone
    // gives width 80. Without attributes the 600 × 300 picture shrinks to the column's 288 and so
    // to 144 high, while the 40 × 20 one keeps its size.
    server.setPageAnswer("/docs/pictures.html", html(
        "<img src='/images/wide.png' width='120' height='80'>"
        "<img src='/images/wide.png' width='100'>"
        "<img src='/images/small.png' height='40'>"
        "<img src='/images/wide.png'>"
        "<img src='/images/small.png'>"
        "<img src='/images/missing.png' alt='Схема проезда' width='200' height='100'>"));
    load("/docs/pictures.html");
    ASSERT_TRUE(settled());
    const auto& page = *webView->pageView();
    const auto images = page.images();
    ASSERT_EQ(images.size(), 6u);
    // Pictures arrive apart from the page, so a settled page may still lack them. The sixth is
    // done when it is hidden, as its alt text then takes its place.
    ASSERT_TRUE(runMainLoopUntil([&] {
        return std::all_of(images.begin(), images.begin() + 5, [](const auto& image) { return image->image().has_value(); })
            && images[5]->isHidden();
    }));
    webView->layoutIfNeeded();
    // The column is the page's width less its margins: 320 - 2 × 16.
    const uikit::CGSize expected[] = {{120, 80}, {100, 50}, {80, 40}, {288, 144}, {40, 20}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i]->frame().size, expected[i]);
        EXPECT_FALSE(images[i]->isHidden());
    }
    const auto labels = page.labels();
    ASSERT_EQ(labels.size(), 1u);
    const auto& alternative = labels[0];
    EXPECT_EQ(alternative->text(), "Схема проезда");
    EXPECT_FALSE(alternative->isHidden());
    EXPECT_GT(alternative->frame().size.height, 0);
    // The alt text keeps the picture's place in the flow, below the fifth picture.
    EXPECT_GE(alternative->frame().origin.y, images[4]->frame().origin.y + images[4]->frame().size.height);
    kits::ImageLoader::setShared(nullptr);
}

TEST_F(WebView, ALinkToAPlaceOnThePageScrollsThereWithoutARequest) {
    std::string body = "<p><a href='#terms'>К условиям</a></p><p><a href='#nowhere'>Никуда</a></p>";
    // Thirty paragraphs above put the heading well down the page, and thirty below leave enough
    // page for it to reach the top.
    for (int i = 0; i < 30; ++i) body += "<p>Абзац " + std::to_string(i) + "</p>";
    body += "<h2 id='terms'>Условия</h2><p>Текст условий.</p>";
    for (int i = 0; i < 30; ++i) body += "<p>Ещё абзац " + std::to_string(i) + "</p>";
    body += "<p><a href='#'>Наверх</a></p>";
    server.setPageAnswer("/docs/long.html", html(body));
    load("/docs/long.html");
    ASSERT_TRUE(settled());
    webView->layoutIfNeeded();
    auto& page = *webView->pageView();
    const auto heading = [&] {
        for (const auto& label : page.labels())
            if (label->text() == "Условия") return label;
        return std::shared_ptr<uikit::UILabel>();
    }();
    ASSERT_TRUE(heading);
    // Counted after the page's own load, so any later growth would mean that a jump was treated as
    // a navigation.
    const auto decisions = delegate->decisions.size();

    driver.tap(page.link("Никуда"));
    EXPECT_EQ(page.contentOffset().y, 0) << "a name the page does not have moves nothing";

    driver.tap(page.link("К условиям"));
    // Frames are in the page's content coordinates; less the offset, the heading sits 16 below the
    // top edge.
    EXPECT_EQ(heading->frame().origin.y - page.contentOffset().y, kits::WebPageView::margin);
    EXPECT_EQ(webView->url()->fragment, "terms");

    // The link back stands at the very end, so the page is scrolled down to bring it on screen
    // before the tap.
    page.setContentOffset(page.maximumContentOffset());
    driver.runUntilIdle();
    driver.tap(page.link("Наверх"));
    EXPECT_EQ(page.contentOffset().y, 0);

    EXPECT_EQ(delegate->decisions.size(), decisions);
    EXPECT_EQ(server.pageRequestCount("/docs/long.html"), 1u);
    EXPECT_FALSE(webView->isLoading());
}

}  // namespace
