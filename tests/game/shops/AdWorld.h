/*
 * Lets a test play both the host that supplies ad data and the server that supplies the pictures.
 * A test sends ad JSON through Native or Icon, the views ask for downloads, and these wait in
 * FakeHttp until the test calls Finish with a Picture or a Failure. Nothing completes by itself,
 * so the test decides the order of the answers and can look at a view while a download is still
 * open. The constructor creates both views before the test body runs.
 */
#pragma once
// The native ad views in a run whose downloads a test answers by hand: the
// native view made by the receiver (ADDetailsShow), the icon view from its layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopWorld.h"
#include "engine/platform/Http.h"
#include "engine/render/Image.h"
#include "game/host/ADCanvasIconInfo.h"
#include "game/host/ADCanvasInfo.h"
#include "game/host/NativeAdViews.h"

/// Records every download; the test answers them.
class FakeHttp final : public engine::platform::HttpClient {
public:
    // A request stays in the list after it is answered, so its index remains valid for the whole
    // test.
    struct Request {
        std::string url;
        size_t maxBytes = 0;
        double timeoutSeconds = 0;
        engine::platform::HttpCallback callback;
    };
    std::vector<Request> requests;

    void Fetch(const std::string& url, size_t maxBytes, double timeoutSeconds,
               engine::platform::HttpCallback callback) override {
        requests.push_back({url, maxBytes, timeoutSeconds, std::move(callback)});
    }
    // Does nothing, since callbacks run inside Finish rather than from a queue.
    void DeliverCompleted() override {}
    size_t Pending() const override {
        size_t pending = 0;
        // A request counts as pending while it still holds its callback, which Finish takes away.
        for (const Request& request : requests) pending += request.callback ? 1 : 0;
        return pending;
    }
    /// Runs the callback of request `index` once.
    void Finish(size_t index, engine::platform::HttpResult result) {
        // The callback is moved out and cleared before it runs. It may start another Fetch, which
        // can reallocate the list, and a second Finish on the same index then finds nothing to
        // call.
        auto callback = std::move(requests.at(index).callback);
        requests[index].callback = nullptr;
        if (callback) callback(std::move(result));
    }
    static engine::platform::HttpResult Picture(int width, int height) {
        engine::Image image;
        image.width = width;
        image.height = height;
        // Four bytes per pixel, so a 2 by 3 picture gets 24 bytes. The body is a real PNG that can
        // be decoded like a downloaded one.
        image.rgba.assign(static_cast<size_t>(width * height * 4), 200);
        engine::platform::HttpResult result;
        result.ok = true;
        result.status = 200;
        result.body = engine::EncodePng(image);
        return result;
    }
    static engine::platform::HttpResult Failure(int status, std::string error) {
        engine::platform::HttpResult result;
        result.status = status;
        result.error = std::move(error);
        return result;
    }
};

class AdWorld : public ShopWorld {
protected:
    AdWorld() {
        RegisterNativeAdViews(engine);
        // The fake client is provided before either view is created, so their downloads go to it.
        engine.Provide<engine::platform::HttpClient>(http);
        host->Answer("ADDetailsShow", "");
        engine::GameObject* iconLayout = engine.resources().LoadTemplate("UI/AdIconCanvas");
        if (iconLayout) engine.Instantiate(*iconLayout);
        Frames(2);
        native = engine.FindObjectOfType<ADCanvasInfo>(true);
        icon = engine.FindObjectOfType<ADCanvasIconInfo>(true);
    }

    void Native(const std::string& json) {
        host->Answer("callNaviteData", json);
        Frames(1);
    }
    void Icon(const std::string& json) {
        host->Answer("callIconNaviteData", json);
        Frames(1);
    }
    /// The commands sent to the host from now on, as "name param".
    std::vector<std::string> Sent() const {
        std::vector<std::string> all;
        for (const HostCommand& c : host->commands()) all.push_back(c.command + " " + c.param);
        return all;
    }
    // The urls, config and iconRecord arguments are pasted in as raw JSON and must be valid JSON
    // themselves, such as an array for urls. Only iconUrl is put between quotes. It fills the icon
    // field inside the ad, while iconRecord fills the separate one at the top level.
    static std::string Message(int creativeType, const std::string& urls,
                               const std::string& config = "{}",
                               const std::string& iconRecord = "{}",
                               const std::string& iconUrl = "") {
        return R"({"code":200,"adList":[{"adId":"ad7","title":"Ride the bus","source":"City Transit",)"
               R"("clickBtnTxt":"Open","icon":")" +
               iconUrl + R"(","imgUrlList":)" + urls + R"(,"creativeType":)" +
               std::to_string(creativeType) + R"(}],"config":)" + config + R"(,"icon":)" +
               iconRecord + "}";
    }

    // Member initializers run before the constructor body, so the client already exists when
    // AdWorld() provides it.
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    ADCanvasInfo* native = nullptr;
    ADCanvasIconInfo* icon = nullptr;
};
