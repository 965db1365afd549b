/*
 * Runs the file service and its helper as a whole and checks four things: the outcome, the files
 * on disk, the stored records and the ranges asked for. In most tests serve() scripts the server's
 * answers and builds the network and service around them, and download() then starts a download
 * and runs the main loop until a model or an error text arrives. The folder and the user defaults
 * last for a whole test, so a later download meets the records and files of an earlier one.
 * Interleaved downloads use no server: their requests wait in a queue and are answered by hand.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <variant>

#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelperImpl.h"
#include "App/AppLayers/Domain/Services/FileServices/FileServiceImpl.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/Common/Extensions/Sha256.h"
#include "Corvel/Common/RecordText.h"
#include "Halden/NetworkService.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/UserDefaults.h"
#include "server/RangedFile.h"
#include "server/Server.h"
#include "server/store/DemoData.h"
#include "server/store/Store.h"

using halden::NetworkServiceError;
using halden::Operation;
namespace fs = std::filesystem;

namespace {

// The letters a to z repeated. As 26 does not divide 1000, chunks at 0, 1000 and 2000 begin with
// a, m and y, so a swapped or repeated chunk changes the joined text.
std::string document(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a missing file shows up as a content mismatch.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The real network service against the loopback server, which plays a misbehaving file server: before each chunk
// request the server is told the answer for that chunk's range. The range itself stays here: the loopback server's
// HTTP library would otherwise cut the scripted answer by HTTP's own range rules.
class RangeServingNetwork final : public halden::NetworkRequestable {
public:
    RangeServingNetwork(loopback::Server& server, std::function<loopback::Answer(const std::string& range)> serve)
        : server_(server),
          serve_(std::move(serve)),
          network_(std::make_shared<halden::NetworkService>(
              server.endpointUrl(), halden::NetworkService::Options{.extraCaFile = server.certificatePath()})) {}

    // Runs before each chunk request is sent, with the number of the request (1 for the first).
    std::function<void(int)> beforeChunk;
    // The ranges as the helper asked for them, in order, with an empty string for a request that
    // had none.
    std::vector<std::string> ranges;

    rx::Single<corvel::Json> request(halden::Endpoint endpoint) override {
        return network_->request(std::move(endpoint));
    }

    rx::Disposable download(const halden::FileAPI& target,
                            std::function<void(halden::RawResponse)> completion) override {
        ++chunkRequests_;
        // The hook comes first, so what it does to the disk is done before the answer is chosen
        // and the request leaves.
        if (beforeChunk) beforeChunk(chunkRequests_);
        ranges.push_back(target.params.range.value_or(""));
        // Each request replaces the server's scripted answer just before it is sent. This works
        // because the helper asks for one chunk at a time; overlapping requests would get each
        // other's answers.
        server_.setAnswer(Operation::downloadFile, serve_(ranges.back()));
        auto withoutRange = target;
        withoutRange.params.range.reset();
        return network_->download(withoutRange, std::move(completion));
    }

private:
    // Held by reference, so the server must outlive this object; the fixture declares its server
    // before the network for that reason.
    loopback::Server& server_;
    std::function<loopback::Answer(const std::string&)> serve_;
    std::shared_ptr<halden::NetworkService> network_;
    int chunkRequests_ = 0;
};

// Answers "start-end" with that slice of `bytes` and its range over the whole.
std::function<loopback::Answer(const std::string&)> servingDocument(std::string bytes, std::string contentType) {
    return [bytes = std::move(bytes), contentType = std::move(contentType)](const std::string& range) {
        // The end is exclusive here: "1000-2000" gives the 1000 bytes at offsets 1000 to 1999. An
        // end past the document is cut to its size, so "0-15000000" over 10 bytes is answered with
        // "0-10/10".
        const auto dash = range.find('-');
        const auto start = std::stoul(range.substr(0, dash));
        const auto end = std::min<std::size_t>(std::stoul(range.substr(dash + 1)), bytes.size());
        return loopback::Answer{.status = 206,
                                .body = bytes.substr(start, end - start),
                                .headers = {{"Content-Range", std::to_string(start) + "-" + std::to_string(end) + "/" +
                                                                  std::to_string(bytes.size())},
                                            {"Content-Lenght", std::to_string(end - start)}},
                                .contentType = contentType};
    };
}

using Outcome = std::variant<FileModel, std::string>;

class FileDownloadTest : public ::testing::Test {
public:
    loopback::Server server;
    platform::TemporaryDirectory folder;
    // One store for all helpers of a test, which is how a second download finds the record of the
    // first.
    std::shared_ptr<UserDefaultsService> userDefaults =
        UserDefaultsService::create(UserDefaultsService::Dependencies{.ud = std::make_shared<kits::UserDefaults>()});
    // Null until serve() is called. Tests that build their own service leave it null and must not
    // call requestedRanges().
    std::shared_ptr<RangeServingNetwork> network;
    std::shared_ptr<FileServiceImpl> service;
    rx::DisposeBag bag;

    // This body runs before the members are destroyed, so work still queued on the main loop is
    // dropped while what it may refer to is alive, and none of it leaks into the next test.
    ~FileDownloadTest() override { platform::RunLoop::main().discardPending(); }

    // May be called again within a test: the network and service are replaced and the recorded
    // ranges start from nothing, while the folder and user defaults stay. The factory reads
    // `network` when a download begins, not when the service is made.
    void serve(std::function<loopback::Answer(const std::string&)> answers) {
        network = std::make_shared<RangeServingNetwork>(server, std::move(answers));
        service = FileServiceImpl::create(FileServiceImpl::Dependencies{.makeHelper = [this] {
            return FileServiceHelperImpl::create(
                FileServiceHelperImpl::Dependecies{.network = network, .ud = userDefaults, .directory = folder.path()});
        }});
    }

    // Takes effect for downloads started afterwards. A test that never calls this gets the
    // helper's default size.
    void setFragmentSize(std::int64_t size) {
        userDefaults->saveGlobalSetting(corvel::recordFromJsonText<corvel::GlobalSetting>(
            R"({"lastSyncDate": 1, "availableRegions": [], "uiMessages": {}, "fileTransferSettings": {"fileFragmentSize": )" +
            std::to_string(size) + "}}"));
    }

    // Starts a download and blocks until it ends, giving the model or the error's text. Callbacks
    // write into a local, so the loop has to run in here until one of them has fired.
    Outcome download(std::optional<std::string> id, std::string title) {
        std::optional<Outcome> outcome;
        service->downloadFile(std::move(id), std::move(title))
            .subscribe([&outcome](const FileModel& model) { outcome = model; },
                       [&outcome](const rx::Error& error) { outcome = error.description(); })
            .disposed(bag);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(platform::runMainLoopUntil([&outcome] { return outcome.has_value(); }));
        // After a timeout the caller gets a text that no test expects, so its own comparison fails
        // too and does not read an empty optional.
        return outcome.value_or(Outcome(std::string("no outcome")));
    }

    std::vector<std::string> requestedRanges() const {
        // Checks that every recorded range really reached the server. The server keeps counting
        // across serve() calls while the ranges start over, so this holds only as long as serve()
        // has been called once.
        EXPECT_EQ(server.received(Operation::downloadFile).size(), network->ranges.size());
        return network->ranges;
    }
    std::vector<FileModel> storedRecords() const {
        // No stored text and text that does not parse both count as no records.
        return corvel::recordsFromJsonText<FileModel>(userDefaults->filesJsonText().value_or("[]"))
            .value_or(std::vector<FileModel>{});
    }
    // Every file under the download folder, relative to it.
    std::vector<std::string> filesOnDisk() const {
        std::vector<std::string> files;
        // Folders are not listed, so an empty folder left behind does not count as a leftover.
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder.path()).string());
        }
        // Directory iteration has no fixed order; sorting lets tests compare with a written list.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(FileDownloadTest, DownloadsInChunksAndJoinsThem) {
    const auto bytes = document(2500);
    setFragmentSize(1000);
    serve(servingDocument(bytes, "application/pdf"));

    const auto outcome = download("f1", "Счёт 12");
    // The streamed text is evaluated only when the assertion fails, that is when the variant holds
    // the string; otherwise std::get would throw.
    ASSERT_TRUE(std::holds_alternative<FileModel>(outcome)) << std::get<std::string>(outcome);
    const auto& model = std::get<FileModel>(outcome);
    // The first request goes out before the size is known. Its answer gives the total of 2500,
    // which cuts the third range from 3000 to 2500.
    EXPECT_EQ(requestedRanges(), (std::vector<std::string>{"0-1000", "1000-2000", "2000-2500"}));
    ASSERT_TRUE(model.fileUrl);
    EXPECT_EQ(fs::path(*model.fileUrl), folder.path() / "f1" / "Счёт 12.pdf");
    EXPECT_EQ(contentsOf(*model.fileUrl), bytes);
    EXPECT_EQ(model.contentRange, "2000-2500/2500");
    // Three chunks but two chunk files: the last body is joined straight from memory and never
    // stored on its own.
    EXPECT_EQ(model.chunkUrls->size(), 2u);
    // The chunk files are gone; the record is kept.
    EXPECT_EQ(filesOnDisk(), std::vector<std::string>{"f1/Счёт 12.pdf"});
    EXPECT_EQ(storedRecords(), std::vector{model});

    // Downloaded once: handed out again without asking the server.
    EXPECT_EQ(download("f1", "Счёт 12"), Outcome(model));
    // Still the three requests of the first download.
    EXPECT_EQ(requestedRanges().size(), 3u);
}

TEST_F(FileDownloadTest, DefaultFragmentSizeWithoutStoredSettings) {
    serve(servingDocument(document(10), "text/plain"));
    ASSERT_TRUE(std::holds_alternative<FileModel>(download("f1", "Note")));
    // The full default size is asked for although the document has 10 bytes. The answer "0-10/10"
    // completes the file, so no second request follows.
    EXPECT_EQ(requestedRanges(), std::vector<std::string>{"0-15000000"});
}

TEST_F(FileDownloadTest, AnswerWithoutRangeIsTheWholeFile) {
    serve([](const std::string&) { return loopback::Answer{.status = 200, .body = "whole", .contentType = "text"}; });
    const auto outcome = download("f1", "Note");
    ASSERT_TRUE(std::holds_alternative<FileModel>(outcome));
    // The extension comes from the part of the content type after the slash, as with "Act.plain"
    // for text/plain. "text" has no such part, so the title stays as it is.
    EXPECT_EQ(fs::path(*std::get<FileModel>(outcome).fileUrl).filename(), "Note");
    EXPECT_EQ(contentsOf(*std::get<FileModel>(outcome).fileUrl), "whole");
}

TEST_F(FileDownloadTest, CompleteRecordWhoseFileIsGoneDownloadsAgain) {
    setFragmentSize(1000);
    serve(servingDocument(document(1500), "application/pdf"));
    const auto first = std::get<FileModel>(download("f1", "A"));
    // The complete record stays in the user defaults, which shows that a record alone is not
    // enough: its file must exist as well.
    fs::remove(*first.fileUrl);
    const auto again = download("f1", "A");
    ASSERT_TRUE(std::holds_alternative<FileModel>(again));
    EXPECT_EQ(std::get<FileModel>(again).fileUrl, first.fileUrl);
    EXPECT_EQ(contentsOf(*first.fileUrl), document(1500));
    // One record and not two, because saving replaces the record with the same id.
    EXPECT_EQ(storedRecords(), std::vector{std::get<FileModel>(again)});
    // The second download starts again from 0 and does not resume: two chunks for 1500 bytes,
    // twice.
    EXPECT_EQ(requestedRanges(), (std::vector<std::string>{"0-1000", "1000-1500", "0-1000", "1000-1500"}));
}

// A title from the server names one file inside the document's own folder, and two documents with one title
// keep two files.
TEST_F(FileDownloadTest, HostileAndSharedTitlesStayInTheirFolders) {
    serve(servingDocument("first", "text/plain"));
    const auto hostile = download("f.1 x", "../../../escaped");
    ASSERT_TRUE(std::holds_alternative<FileModel>(hostile)) << std::get<std::string>(hostile);
    serve(servingDocument("second", "text/plain"));
    const auto same1 = std::get<FileModel>(download("f2", "Act"));
    serve(servingDocument("third", "text/plain"));
    const auto same2 = std::get<FileModel>(download("f3", "Act"));

    // In the folder name the id's dot and space are percent-encoded, so "f.1 x" becomes
    // "f%2E1%20x". In the file name the title's slashes become underscores, which leaves its dots
    // as plain characters of a single name.
    EXPECT_EQ(filesOnDisk(),
              (std::vector<std::string>{"f%2E1%20x/.._.._.._escaped.plain", "f2/Act.plain", "f3/Act.plain"}));
    EXPECT_EQ(contentsOf(*same1.fileUrl), "second");
    EXPECT_EQ(contentsOf(*same2.fileUrl), "third");
    EXPECT_EQ(storedRecords().size(), 3u);
    // The encoding is for the disk alone; the server is asked with the id as given. The front
    // entry belongs to the first of the three downloads.
    EXPECT_EQ(server.received(Operation::downloadFile).front().arguments.at("id"), "f.1 x");
}

struct FailureCase {
    const char* name;
    std::function<loopback::Answer(const std::string&)> answers;
    // Optional: nullptr leaves the network without a hook. `chunk` counts requests from 1.
    std::function<void(FileDownloadTest&, int chunk)> beforeChunk;
    std::string error;
};

class FileDownloadFailureTest : public FileDownloadTest {};

// Answers `range` as `serving` would, then lets `change` spoil the answer for the chunk that starts at `start`.
std::function<loopback::Answer(const std::string&)> spoiled(std::function<loopback::Answer(const std::string&)> serving,
                                                            std::string start,
                                                            std::function<void(loopback::Answer&)> change) {
    return [serving = std::move(serving), start = std::move(start), change = std::move(change)](const std::string& range) {
        auto answer = serving(range);
        // The dash makes the match exact: a start of "1000" must not also catch a range such as
        // "10000-11000".
        if (range.starts_with(start + "-")) change(answer);
        return answer;
    };
}

void setContentRange(loopback::Answer& answer, const std::string& value) {
    // Changes a header that is already there and adds none, so the answer must come from
    // servingDocument or carry its own range.
    for (auto& [name, header] : answer.headers) {
        if (name == "Content-Range") header = value;
    }
}

// Every answer that does not continue the file exactly fails the download and leaves no file and no record.
TEST_F(FileDownloadFailureTest, FailsCleanly) {
    // With chunks of 1000 the good course is 0, 1000, 2000. Most cases spoil a single answer of it
    // and leave the rest intact, so the failure can be put down to that one answer.
    const auto bytes = document(2500);
    const auto serving = servingDocument(bytes, "application/pdf");
    const auto vanish = [](FileDownloadTest& t, int chunk) {
        // By the third request two chunk files are on disk and the join is still to come, so this
        // is the moment when a loss can be noticed only by the join.
        if (chunk != 3) return;
        std::error_code notAFolder;
        // The chunk folder's name is not known here, so every entry is tried. The error code keeps
        // remove from throwing where an entry is no folder.
        for (const auto& entry : fs::directory_iterator(t.folder.path())) fs::remove(entry.path() / "1", notAFolder);
    };
    const std::vector<FailureCase> cases = {
        {"a chunk file vanishes before the join", serving, vanish, "Failed saved file"},
        {"a range that does not advance", [serving](const std::string&) { return serving("0-1000"); }, nullptr, "File"},
        {"a range past the total",
         spoiled(serving, "1000", [](loopback::Answer& a) { setContentRange(a, "bytes 1000-2999/2500"); }), nullptr,
         "File"},
        {"a gap after the first chunk",
         spoiled(serving, "1000",
                 [&bytes](loopback::Answer& a) {
                     // The body is the true slice for the range it states, 1000 bytes for 1500 to
                     // 2499, so the starting position is the one thing wrong.
                     a.body = bytes.substr(1500, 1000);
                     setContentRange(a, "bytes 1500-2499/2500");
                 }),
         nullptr, "File"},
        {"an overlap with the first chunk",
         spoiled(serving, "1000",
                 [&bytes](loopback::Answer& a) {
                     // Here too body and range agree, 900 to 1899 being 1000 bytes; the fault is
                     // that bytes 900 to 999 would come twice.
                     a.body = bytes.substr(900, 1000);
                     setContentRange(a, "bytes 900-1899/2500");
                 }),
         nullptr, "File"},
        {"a body shorter than its range", spoiled(serving, "1000", [](loopback::Answer& a) { a.body.pop_back(); }),
         nullptr, "File"},
        {"a body longer than its range", spoiled(serving, "2000", [](loopback::Answer& a) { a.body += "x"; }), nullptr,
         "File"},
        {"a total that changes",
         spoiled(serving, "1000", [](loopback::Answer& a) { setContentRange(a, "bytes 1000-1999/2000"); }), nullptr,
         "File"},
        {"the whole file again after the first chunk",
         spoiled(serving, "1000",
                 [&bytes](loopback::Answer& a) {
                     // Assigning a whole new answer also drops the range header. The same shape is
                     // accepted as a first answer, but after a chunk it no longer continues the
                     // file.
                     a = {.status = 200, .body = bytes, .contentType = "application/pdf"};
                 }),
         nullptr, "File"},
        {"a range that does not read", spoiled(serving, "0", [](loopback::Answer& a) { setContentRange(a, "bytes */2500"); }),
         nullptr, "File"},
        {"a redirect with a body",
         [&bytes](const std::string&) {
             // The body is the complete document without a range, so it would pass for a whole
             // file if the status were not looked at.
             return loopback::Answer{.status = 302, .body = bytes, .headers = {{"Location", "https://elsewhere/"}}};
         },
         nullptr, "File"},
        {"a status outside 200 to 299",
         [](const std::string&) { return loopback::Answer{.status = 404, .body = "{}"}; }, nullptr, "File"},
    };
    // The cases share one folder and one set of user defaults, so a file or record left by one
    // case would also upset those after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setFragmentSize(1000);
        serve(c.answers);
        // Has to follow serve(), which creates the network the hook is set on.
        if (c.beforeChunk) network->beforeChunk = [this, &c](int chunk) { c.beforeChunk(*this, chunk); };
        EXPECT_EQ(download("f1", "Act"), Outcome(c.error));
        EXPECT_TRUE(filesOnDisk().empty());
        EXPECT_TRUE(storedRecords().empty());
    }
}

// The loopback server answers ranges by HTTP's rules, last byte included: the joined file is the served one.
TEST_F(FileDownloadTest, JoinsWhatAServerFollowingHttpServes) {
    const auto bytes = document(2500);
    server.setFile(Operation::downloadFile, bytes, "application/pdf");
    setFragmentSize(1000);
    // The plain network service, without the wrapper that strips the range, so the helper's range
    // travels to the server as a real header.
    const auto direct = std::make_shared<halden::NetworkService>(
        server.endpointUrl(), halden::NetworkService::Options{.extraCaFile = server.certificatePath()});
    service = FileServiceImpl::create(FileServiceImpl::Dependencies{.makeHelper = [this, direct] {
        return FileServiceHelperImpl::create(
            FileServiceHelperImpl::Dependecies{.network = direct, .ud = userDefaults, .directory = folder.path()});
    }});

    const auto outcome = download("f1", "Act");

    ASSERT_TRUE(std::holds_alternative<FileModel>(outcome)) << std::get<std::string>(outcome);
    const auto& model = std::get<FileModel>(outcome);
    EXPECT_EQ(sha256(contentsOf(*model.fileUrl)), sha256(bytes));
    // The record keeps the helper's own form with an exclusive end, although HTTP counts the last
    // byte in.
    EXPECT_EQ(model.contentRange, "2000-2500/2500");
    std::vector<std::string> ranges;
    for (const auto& request : server.received(Operation::downloadFile)) ranges.push_back(request.range);
    // On the wire each end is one lower: "1000-2000" is sent as "bytes=1000-1999".
    EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=0-999", "bytes=1000-1999", "bytes=2000-2499"}));
    EXPECT_EQ(filesOnDisk(), std::vector<std::string>{"f1/Act.pdf"});
}

// Holds every chunk request until the test answers it, so that two downloads can be interleaved at will.
class HeldNetwork final : public halden::NetworkRequestable {
public:
    struct Held {
        std::string range;
        std::function<void(halden::RawResponse)> completion;
    };
    // Oldest first; a new request joins at the back.
    std::deque<Held> held;

    rx::Single<corvel::Json> request(halden::Endpoint) override {
        return rx::Single<corvel::Json>::error(NetworkServiceError::text("not used"));
    }
    rx::Disposable download(const halden::FileAPI& target, std::function<void(halden::RawResponse)> completion) override {
        // The completion is kept and not called, so the download stands still until the test
        // answers it.
        held.push_back({target.params.range.value_or(""), std::move(completion)});
        return rx::Disposable();
    }
};

// Builds the response the network service would hand over. The content type is a separate field of
// the scripted answer and has to be added as a header, since the file extension depends on it.
kits::HttpResponse asResponse(const loopback::Answer& answer) {
    kits::HttpResponse response{.status = answer.status, .headers = {}, .body = answer.body};
    for (const auto& [name, value] : answer.headers) response.headers.add(name, value);
    response.headers.add("Content-Type", answer.contentType);
    return response;
}

// Two downloads of one document, one of which fails halfway: the other still joins its own chunks, and its
// record stays.
TEST_F(FileDownloadTest, TwoDownloadsOfOneDocumentKeepApart) {
    const auto bytes = document(2500);
    const auto serving = servingDocument(bytes, "application/pdf");
    setFragmentSize(1000);
    const auto held = std::make_shared<HeldNetwork>();
    const auto makeService = [this, held] {
        return FileServiceImpl::create(FileServiceImpl::Dependencies{.makeHelper = [this, held] {
            return FileServiceHelperImpl::create(
                FileServiceHelperImpl::Dependecies{.network = held, .ud = userDefaults, .directory = folder.path()});
        }});
    };
    // Two services are needed: a second download on one service would drop the helper of the
    // first.
    const auto first = makeService();
    const auto second = makeService();
    std::optional<Outcome> firstOutcome;
    std::optional<Outcome> secondOutcome;
    for (auto [service, outcome] : {std::pair{first, &firstOutcome}, std::pair{second, &secondOutcome}}) {
        service->downloadFile("f1", "Act")
            .subscribe([into = outcome](const FileModel& model) { *into = model; },
                       [into = outcome](const rx::Error& error) { *into = error.description(); })
            .disposed(bag);
    }
    // Answers the held request at `index`, with the right slice unless a spoilt answer is given.
    // The completion runs at once on this thread, so the next request is in the queue when this
    // returns.
    const auto answer = [&](std::size_t index, std::optional<loopback::Answer> spoilt = std::nullopt) {
        auto request = std::move(held->held.at(index));
        // Taken out before it is completed, because completing it can append the next request to
        // the same queue.
        held->held.erase(held->held.begin() + static_cast<std::ptrdiff_t>(index));
        request.completion({.response = asResponse(spoilt.value_or(serving(request.range)))});
    };

    ASSERT_EQ(held->held.size(), 2u);
    answer(0);  // the first download's first chunk
    answer(0);  // the second download's first chunk
    // The queue now holds the second chunk request of the first download, then that of the second.
    // Index 1 is therefore the second download's, and failing it leaves one request.
    ASSERT_EQ(held->held.size(), 2u);
    answer(1, loopback::Answer{.status = 500, .body = "{}"});  // the second download's second chunk fails
    EXPECT_EQ(secondOutcome, Outcome(std::string("File")));
    // The first download's second chunk, whose completion queues the third; the next call answers
    // that one and completes the file.
    answer(0);
    answer(0);

    ASSERT_TRUE(firstOutcome && std::holds_alternative<FileModel>(*firstOutcome));
    const auto& model = std::get<FileModel>(*firstOutcome);
    EXPECT_EQ(contentsOf(*model.fileUrl), bytes);
    // Both downloads use the id "f1", so this would be empty if the failing one had removed a
    // record that was not its own.
    EXPECT_EQ(storedRecords(), std::vector{model});
    EXPECT_EQ(filesOnDisk(), std::vector<std::string>{"f1/Act.pdf"});
}

TEST_F(FileDownloadTest, MissingIdFailsWithoutAServerCall) {
    // Nothing of this is served; the call is needed for the service and for the network whose
    // ranges are checked below.
    serve(servingDocument("x", "text/plain"));
    EXPECT_EQ(download(std::nullopt, "Act"), Outcome(std::string("File id is NULL")));
    EXPECT_EQ(download("", "Act"), Outcome(std::string("File id is NULL")));
    EXPECT_TRUE(requestedRanges().empty());
}

// A connection the server closes mid-answer is not the no-internet case: the download fails with the network
// service's text for a broken connection.
TEST_F(FileDownloadTest, AConnectionCutMidAnswerFailsWithItsOwnText) {
    serve(servingDocument("x", "text/plain"));
    // The fault is set before the wrapper scripts the chunk's answer and still applies, so that
    // answer never arrives whole.
    server.addFault(Operation::downloadFile, loopback::Fault::dropConnection());
    const auto outcome = download("f1", "Act");
    EXPECT_EQ(outcome, Outcome(std::string("The network connection was lost.")));
}

TEST_F(FileDownloadTest, NewDownloadDropsTheOneBefore) {
    setFragmentSize(1000);
    serve(servingDocument(document(2500), "application/pdf"));
    std::optional<Outcome> first;
    // The main loop is not run between the two downloads, so the first cannot have reported when
    // the second replaces its helper.
    service->downloadFile("f1", "A")
        .subscribe([&first](const FileModel& m) { first = m; },
                   [&first](const rx::Error& e) { first = e.description(); })
        .disposed(bag);
    ASSERT_TRUE(std::holds_alternative<FileModel>(download("f2", "B")));
    // The condition is never true, so the loop runs for the full 50 ms and gives a late answer to
    // the first download time to show itself. The returned false is expected and not checked.
    platform::runMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(first.has_value());
}

// A product's certificate comes from the server's files address by its path, in chunks like any document, and is
// kept under its address; a path that steps out of that address asks nothing of the server.
TEST_F(FileDownloadTest, PublishedDocumentsComeFromTheFilesAddress) {
    // The store lives in the test's own folder and its contents are seeded. Downloads go to a
    // sibling folder, so the two do not mix.
    const auto store = std::make_shared<loopback::Store>(loopback::Store::Options{
        .folder = folder.path() / "store", .seed = 7, .size = loopback::DemoSize::small});
    loopback::Server published(loopback::Server::Options{.store = store});
    setFragmentSize(300);
    const auto direct = std::make_shared<halden::NetworkService>(
        published.endpointUrl(), halden::NetworkService::Options{.extraCaFile = published.certificatePath()});
    service = FileServiceImpl::create(FileServiceImpl::Dependencies{.makeHelper = [this, direct] {
        return FileServiceHelperImpl::create(FileServiceHelperImpl::Dependecies{
            .network = direct, .ud = userDefaults, .directory = folder.path() / "downloads"});
    }});
    const std::string path = "/docs/certificates/certificate-1.pdf";
    // The store names its files without the leading slash.
    const auto expected = store->webFile(path.substr(1)).body;
    // Longer than one fragment, so the download really takes more than one chunk.
    ASSERT_GT(expected.size(), 300u);

    std::optional<Outcome> outcome;
    const auto downloadPublished = [&](const std::string& address) {
        // Without the reset the wait below would end at once on the outcome of the previous call.
        outcome.reset();
        service->downloadPublishedFile(address, "Сертификат 1")
            .subscribe([&outcome](const FileModel& model) { outcome = model; },
                       [&outcome](const rx::Error& error) { outcome = error.description(); })
            .disposed(bag);
        EXPECT_TRUE(platform::runMainLoopUntil([&outcome] { return outcome.has_value(); }));
    };
    // Doubled slashes are accepted and lead to the same document as the single ones in `path`.
    downloadPublished("//docs//certificates/certificate-1.pdf");
    ASSERT_TRUE(outcome && std::holds_alternative<FileModel>(*outcome)) << std::get<std::string>(*outcome);
    // Refers into `outcome`, so it may be read only until the next downloadPublished call, which
    // resets that variable.
    const auto& model = std::get<FileModel>(*outcome);
    EXPECT_EQ(sha256(contentsOf(*model.fileUrl)), sha256(expected));
    EXPECT_EQ(fs::path(*model.fileUrl).filename(), "Сертификат 1.pdf");
    // The id is the address exactly as given, doubled slashes included.
    EXPECT_EQ(model.fileId, "//docs//certificates/certificate-1.pdf");
    EXPECT_EQ(storedRecords().size(), 1u);

    // In turn: a step upwards, a step to the same folder, no leading slash, and no file name at
    // all.
    for (const std::string hostile : {"/docs/../../secrets", "/docs/./a.pdf", "docs/a.pdf", "/"}) {
        SCOPED_TRACE(hostile);
        downloadPublished(hostile);
        EXPECT_EQ(outcome, Outcome(std::string("Bad document address")));
    }
    // An empty address is also an empty file id, and that check answers first, hence the different
    // text.
    downloadPublished("");
    EXPECT_EQ(outcome, Outcome(std::string("File id is NULL")));
}

}  // namespace
