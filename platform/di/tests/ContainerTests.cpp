/*
 * Exercises the container through small service types: mutual dependencies, scopes, hooks, names,
 * replacement and listing. Most tests fill a container of their own, resolve from it and compare
 * pointers, since sharing an instance is what the scopes decide. Counters captured by reference in
 * factories, hooks and one service show how often code ran or how many objects are alive. Cases
 * that end the program run as death tests, which match the message it stops with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"

using di::Container;
using di::Resolver;
using di::Scope;

namespace {

// The network service and the authentication service need each other: the authentication service talks through
// a gateway built on the network service, and the network service's hook makes it its token handler.
struct TokenHandler {
    virtual ~TokenHandler() = default;
};

struct NetworkService {
    // Weak because the authentication service already owns this object through its gateway; a
    // shared pointer here would close an ownership loop and neither object would be destroyed.
    std::weak_ptr<TokenHandler> tokenHandler;
};

struct AuthGateway {
    std::shared_ptr<NetworkService> network;
};

struct KeychainService {};

struct AuthService : TokenHandler {
    // The counter is held by reference and changed again in the destructor, so it must outlive the
    // service.
    AuthService(std::shared_ptr<AuthGateway> gateway, std::shared_ptr<KeychainService> keychain, int& alive)
        : gateway(std::move(gateway)), keychain(std::move(keychain)), alive(alive) {
        ++alive;
    }
    ~AuthService() override { --alive; }

    std::shared_ptr<AuthGateway> gateway;
    std::shared_ptr<KeychainService> keychain;
    int& alive;
};

enum class First { network, auth };

struct CycleCase {
    std::string name;
    First first;
};

// With the network first, its hook builds the authentication service, whose gateway finds the
// network already stored. With authentication first, its factory reaches the network, whose hook
// runs the authentication factory a second time; that inner service is stored, and the outer one
// is dropped when its factory returns. Both orders must end with the same links between the two
// objects.
TEST(ContainerCycleTest, EitherResolutionOrderGivesOneAuthServiceThatIsTheNetworksTokenHandler) {
    const std::vector<CycleCase> cases = {
        {"network service first", First::network},
        {"authentication service first", First::auth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the container, so it is still there when the container and the pointers
        // below release the service.
        int authServicesAlive = 0;
        Container container;
        container.add<NetworkService>([](Resolver&) { return std::make_shared<NetworkService>(); }, Scope::container)
            .onCreated([](Resolver& r, const std::shared_ptr<NetworkService>& network) {
                network->tokenHandler = r.resolve<AuthService>();
            });
        container.add<KeychainService>([](Resolver&) { return std::make_shared<KeychainService>(); });
        container.add<AuthGateway>(
            [](Resolver& r) { return std::make_shared<AuthGateway>(AuthGateway{r.resolve<NetworkService>()}); });
        container.add<AuthService>(
            [&authServicesAlive](Resolver& r) {
                // The gateway is resolved in a statement of its own, so it comes before the
                // keychain; the order in which call arguments are evaluated is not fixed.
                auto gateway = r.resolve<AuthGateway>();
                return std::make_shared<AuthService>(gateway, r.resolve<KeychainService>(), authServicesAlive);
            },
            Scope::container);

        std::shared_ptr<NetworkService> network;
        std::shared_ptr<AuthService> auth;
        if (c.first == First::network) {
            network = container.resolve<NetworkService>();
            auth = container.resolve<AuthService>();
        } else {
            auth = container.resolve<AuthService>();
            network = container.resolve<NetworkService>();
        }

        ASSERT_NE(network, nullptr);
        ASSERT_NE(auth, nullptr);
        EXPECT_EQ(network->tokenHandler.lock(), auth);
        EXPECT_EQ(auth->gateway->network, network);
        EXPECT_EQ(container.resolve<AuthService>(), auth);
        EXPECT_EQ(container.resolve<NetworkService>(), network);
        // In the authentication-first case two services were built, so the count reached 2 for a
        // moment; 1 here proves that the extra one was destroyed and not kept by anything.
        EXPECT_EQ(authServicesAlive, 1);
    }
}

struct CycleA {};
struct CycleB {};
struct CycleC {};

// Registration and resolution are held as functions so that both run inside the death test's
// statement. The expected text is a regular expression searched for in the error output, where .*
// makes room for the namespace in front of each type name.
struct DeathCycleCase {
    std::string name;
    std::function<void(Container&)> registerCycle;
    std::function<void(Container&)> resolve;
    std::string expected;
};

// The program stops at the 101st nested entry, so the cycle length and the type resolved first
// decide which type the message starts and ends with. For two types starting at CycleA, the odd
// entries are CycleA, and so is the 101st.
TEST(ContainerCycleDeathTest, ACycleWithoutAHookStopsNamingItsTypes) {
    const std::vector<DeathCycleCase> cases = {
        {"two types",
         [](Container& c) {
             c.add<CycleA>([](Resolver& r) { return r.resolve<CycleB>() ? std::make_shared<CycleA>() : nullptr; });
             c.add<CycleB>([](Resolver& r) { return r.resolve<CycleA>() ? std::make_shared<CycleB>() : nullptr; });
         },
         [](Container& c) { (void)c.resolve<CycleA>(); },
         "Dependency cycle: more than 100 nested resolutions, repeating .*CycleA -> .*CycleB -> .*CycleA\\."},
        {"a type that needs itself",
         [](Container& c) {
             // Container scope does not break this cycle: an instance is stored after its factory
             // returns, and this factory never gets that far.
             c.add<CycleA>([](Resolver& r) { return r.resolve<CycleA>(); }, Scope::container);
         },
         [](Container& c) { (void)c.resolve<CycleA>(); },
         "repeating .*CycleA -> .*CycleA\\. Break it with a post-creation hook"},
        {"three types, one of them named",
         [](Container& c) {
             // Resolution starts at CycleC and goes C, A, B, C and so on. Entry 100 is CycleC
             // again, as 99 is a multiple of 3, so entry 101 is CycleA, and the message runs from
             // the CycleA at entry 98 to that one.
             c.add<CycleA>([](Resolver& r) { return r.resolve<CycleB>("named") ? std::make_shared<CycleA>() : nullptr; });
             c.add<CycleB>("named", [](Resolver& r) { return r.resolve<CycleC>() ? std::make_shared<CycleB>() : nullptr; });
             c.add<CycleC>([](Resolver& r) { return r.resolve<CycleA>() ? std::make_shared<CycleC>() : nullptr; });
         },
         [](Container& c) { (void)c.resolve<CycleC>(); },
         "repeating .*CycleA -> .*CycleB \"named\" -> .*CycleC -> .*CycleA\\."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(
            {
                Container container;
                c.registerCycle(container);
                c.resolve(container);
            },
            c.expected);
    }
}

struct Leaf {};

// Asks for Leaf twice within one resolution.
struct Pair {
    std::shared_ptr<Leaf> first;
    std::shared_ptr<Leaf> second;
};

// What a scope should give when Pair is resolved twice, which asks for Leaf four times. The hook
// runs once for each Leaf built: 2 for graph, one per resolution; 1 for container; 4 for
// transient.
struct ScopeCase {
    std::string name;
    Scope scope;
    bool sameWithinOneResolution;
    bool sameAcrossResolutions;
    int hookRunsInTwoResolutions;
};

TEST(ContainerScopeTest, ScopesDecideWhichResolutionsShareAnInstance) {
    const std::vector<ScopeCase> cases = {
        {"graph", Scope::graph, true, false, 2},
        {"container", Scope::container, true, true, 1},
        {"transient", Scope::transient, false, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int hookRuns = 0;
        Container container;
        container.add<Leaf>([](Resolver&) { return std::make_shared<Leaf>(); }, c.scope)
            .onCreated([&hookRuns](Resolver&, const std::shared_ptr<Leaf>&) { ++hookRuns; });
        // Pair is transient so that its factory runs on both resolutions and its own scope cannot
        // hide how Leaf is shared.
        container.add<Pair>(
            [](Resolver& r) {
                auto first = r.resolve<Leaf>();
                return std::make_shared<Pair>(Pair{first, r.resolve<Leaf>()});
            },
            Scope::transient);

        auto one = container.resolve<Pair>();
        auto two = container.resolve<Pair>();

        ASSERT_NE(one->first, nullptr);
        EXPECT_EQ(one->first == one->second, c.sameWithinOneResolution);
        // Both pairs are still held here, so different leaves cannot have the same address by
        // reuse of freed memory.
        EXPECT_EQ(one->first == two->first, c.sameAcrossResolutions);
        EXPECT_EQ(hookRuns, c.hookRunsInTwoResolutions);
        // Comes after the hook count is checked, because resolving Leaf directly may build more
        // and run the hook again. Each call is a top-level resolution, so a graph leaf is not
        // shared between the two.
        EXPECT_EQ(container.resolve<Leaf>() == container.resolve<Leaf>(), c.sameAcrossResolutions);
    }
}

struct Holder {
    std::shared_ptr<Leaf> leaf;
};

TEST(ContainerHookTest, HookResolvesTypesThatDependOnTheNewInstance) {
    // Transient is left out: such a leaf is not stored, so the hook's Holder would build another
    // leaf, whose hook would ask for a Holder again, until the depth limit stops the program.
    for (Scope scope : {Scope::graph, Scope::container}) {
        SCOPED_TRACE(scope == Scope::graph ? "graph" : "container");
        Container container;
        std::shared_ptr<Leaf> hooked;
        std::shared_ptr<Holder> holder;
        container.add<Leaf>([](Resolver&) { return std::make_shared<Leaf>(); }, scope)
            .onCreated([&](Resolver& r, const std::shared_ptr<Leaf>& leaf) {
                hooked = leaf;
                holder = r.resolve<Holder>();
            });
        container.add<Holder>([](Resolver& r) { return std::make_shared<Holder>(Holder{r.resolve<Leaf>()}); },
                              Scope::transient);

        auto leaf = container.resolve<Leaf>();

        EXPECT_EQ(hooked, leaf);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->leaf, leaf);
    }
}

// Holder's factory stores a graph-scoped Leaf. The hook runs while Holder is still on the stack of
// running registrations, so the graph instances have not been cleared and it gets that same Leaf.
TEST(ContainerHookTest, GraphInstancesOfTheNewInstanceAreSharedWithItsHook) {
    Container container;
    std::shared_ptr<Leaf> leafSeenByHook;
    container.add<Leaf>([](Resolver&) { return std::make_shared<Leaf>(); });
    container.add<Holder>([](Resolver& r) { return std::make_shared<Holder>(Holder{r.resolve<Leaf>()}); })
        .onCreated([&](Resolver& r, const std::shared_ptr<Holder>&) { leafSeenByHook = r.resolve<Leaf>(); });

    auto holder = container.resolve<Holder>();

    EXPECT_EQ(leafSeenByHook, holder->leaf);
}

struct Keychain {
    std::string label;
};

TEST(ContainerRegistrationTest, NamedRegistrationIsDistinctFromTheUnnamedOne) {
    Container container;
    container.add<Keychain>([](Resolver&) { return std::make_shared<Keychain>(Keychain{"plain"}); });
    container.add<Keychain>("secureKeychain", [](Resolver&) { return std::make_shared<Keychain>(Keychain{"secure"}); });

    auto plain = container.resolve<Keychain>();
    auto secure = container.resolve<Keychain>("secureKeychain");

    ASSERT_NE(plain, nullptr);
    ASSERT_NE(secure, nullptr);
    EXPECT_EQ(plain->label, "plain");
    EXPECT_EQ(secure->label, "secure");
    // An unknown name does not fall back to the unnamed registration.
    EXPECT_EQ(container.resolve<Keychain>("otherKeychain"), nullptr);
}

TEST(ContainerRegistrationTest, NamedAndUnnamedInstancesAreKeptApartInOneScope) {
    Container container;
    container.add<Keychain>([](Resolver&) { return std::make_shared<Keychain>(); }, Scope::container);
    container.add<Keychain>(
        "secureKeychain", [](Resolver&) { return std::make_shared<Keychain>(); }, Scope::container);

    // The operands are alive together during the comparison, so unequal pointers mean two separate
    // objects.
    EXPECT_NE(container.resolve<Keychain>(), container.resolve<Keychain>("secureKeychain"));
    EXPECT_EQ(container.resolve<Keychain>("secureKeychain"), container.resolve<Keychain>("secureKeychain"));
}

TEST(ContainerRegistrationTest, MissingTypeAnswersNone) {
    Container container;
    container.add<Leaf>([](Resolver&) { return std::make_shared<Leaf>(); });

    EXPECT_EQ(container.resolve<Holder>(), nullptr);
    EXPECT_EQ(container.resolve<Leaf>("named"), nullptr);
}

TEST(ContainerRegistrationDeathTest, RequiringAMissingTypeStopsWithNotImplemented) {
    Container container;
    // The factory uses require, so even a plain resolve of Holder, which could have answered none,
    // stops the program when Leaf is not registered.
    container.add<Holder>([](Resolver& r) { return std::make_shared<Holder>(Holder{r.require<Leaf>()}); });

    // The statement runs in a child process, so this process and its container carry on to the
    // next check.
    EXPECT_DEATH(container.require<Leaf>(), "not implemented");
    EXPECT_DEATH(container.resolve<Holder>(), "not implemented");
}

// An empty answer is not remembered, even in container scope: the second resolve runs the factory
// again, hence two runs. The hook is skipped, so hooks can rely on getting an instance.
TEST(ContainerRegistrationTest, FactoryAnsweringNoneAnswersNoneAndStoresNothing) {
    Container container;
    int factoryRuns = 0;
    bool hookRan = false;
    container
        .add<Leaf>(
            [&factoryRuns](Resolver&) {
                ++factoryRuns;
                return std::shared_ptr<Leaf>();
            },
            Scope::container)
        .onCreated([&hookRan](Resolver&, const std::shared_ptr<Leaf>&) { hookRan = true; });

    EXPECT_EQ(container.resolve<Leaf>(), nullptr);
    EXPECT_EQ(container.resolve<Leaf>(), nullptr);
    EXPECT_EQ(factoryRuns, 2);
    EXPECT_FALSE(hookRan);
}

struct AccountService {
    virtual ~AccountService() = default;
    virtual std::string owner() const = 0;
};

struct Counter {
    virtual ~Counter() = default;
    long count = 0;
};

// The interface is not the first base, so its pointer differs from the implementation's.
struct AccountServiceImpl : Counter, AccountService {
    std::string owner() const override { return "impl"; }
};

// The factory's pointer becomes a pointer to the interface before it is held as void, and is cast
// back to that same interface type. Were the implementation's pointer held as void instead, the
// cast would land on the Counter base and calling owner() would be undefined.
TEST(ContainerRegistrationTest, InterfaceAnswersTheImplementationBuiltByItsFactory) {
    Container container;
    std::shared_ptr<AccountServiceImpl> hooked;
    container.add<AccountService>([](Resolver&) { return std::make_shared<AccountServiceImpl>(); }, Scope::container)
        .onCreated([&hooked](Resolver&, const std::shared_ptr<AccountService>& service) {
            hooked = std::dynamic_pointer_cast<AccountServiceImpl>(service);
        });

    auto service = container.resolve<AccountService>();

    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->owner(), "impl");
    ASSERT_NE(hooked, nullptr);
    EXPECT_EQ(hooked.get(), dynamic_cast<AccountServiceImpl*>(service.get()));
    // The key is the type given to add, not the type the factory builds, so the implementation is
    // not found under its own type.
    EXPECT_EQ(container.resolve<AccountServiceImpl>(), nullptr);
}

TEST(ContainerRegistrationTest, RegisteringAgainReplacesTheRegistrationAndItsInstance) {
    Container container;
    container.add<Keychain>([](Resolver&) { return std::make_shared<Keychain>(Keychain{"first"}); }, Scope::container);
    // Resolving here puts an instance in the container, so the second registration has something
    // to drop; without this step the test would not cover the stored instance.
    ASSERT_EQ(container.resolve<Keychain>()->label, "first");

    container.add<Keychain>([](Resolver&) { return std::make_shared<Keychain>(Keychain{"second"}); }, Scope::container);

    EXPECT_EQ(container.resolve<Keychain>()->label, "second");
}

// A check can walk every registration, named ones included, and resolve each as its type would.
TEST(ContainerRegistrationTest, RegistrationsListEveryTypeAndNameOnce) {
    Container container;
    container.add<Keychain>([](Resolver&) { return std::make_shared<Keychain>(Keychain{"plain"}); }, Scope::container);
    container.add<Keychain>("secureKeychain", [](Resolver&) { return std::make_shared<Keychain>(Keychain{"secure"}); },
                            Scope::container);
    container.add<Leaf>([](Resolver&) { return std::make_shared<Leaf>(); }, Scope::container);
    // The same type and name as the line above, so it replaces that entry: four calls to add leave
    // three registrations.
    container.add<Leaf>([](Resolver&) { return std::make_shared<Leaf>(); }, Scope::container);

    auto registrations = container.registrations();

    std::vector<std::string> keys;
    for (const auto& registration : registrations) {
        // The unnamed registration has an empty name, so its key ends with the slash.
        keys.push_back(registration.typeName + "/" + registration.name);
        if (registration.type == typeid(Keychain)) {
            // Container scope makes the two calls comparable, as both answer the stored instance;
            // other scopes would give a new object to each call.
            EXPECT_EQ(container.resolve(registration), container.resolve<Keychain>(registration.name));
        }
    }
    // The container lists its entries in hash order, which is not specified, so the keys are
    // sorted before they are compared.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"(anonymous namespace)::Keychain/",
                                              "(anonymous namespace)::Keychain/secureKeychain",
                                              "(anonymous namespace)::Leaf/"}));
}

}  // namespace
