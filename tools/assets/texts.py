"""Text content: the privacy policy pages and the more-games list.

Each privacy page is one paragraph (the game's label wraps it), written
without a trailing newline. "Lumo Studio" and "Mug Haven" keep their words
together with a no-break space.
"""
import os
import sys

from art import ASSETS

NB = "\u00a0"
STUDIO = "Lumo" + NB + "Studio"
GAME = "Mug" + NB + "Haven"

PAGES = [
    # 1: who we are and what this covers
    "This privacy policy explains how {S} handles information in {G}, the coffee shop game with the "
    "Sprinklo! cupcake mini-game, on every device where you play it. We wrote it in plain words because we "
    "think you should know exactly what happens with your data before you tap Start. The short version is "
    "simple: the game itself does not collect, sell or share any personal information about you. Your "
    "progress stays on your phone or tablet, and we never see it. The only parts of the app that talk to the "
    "outside world are the advertisements shown by the app and the links that open the app store. Both are "
    "described on the following pages, together with what you can do about them. By playing the game you "
    "agree to the practices described here. If you don’t agree, please stop using the app and uninstall it; "
    "doing so removes everything the game has stored. Use the arrows at the sides to turn the "
    "pages. Questions are always welcome, and our contact details are on the last page.",
    # 2: what the game stores, locally
    "{G} remembers a few things so that you can carry on where you left off. When you pass a level of the "
    "shop, it writes your saved run to a settings file on the device: the level you reached, your "
    "score, the goal for the next level, how quickly customers come and go, which shop is next "
    "and whether you play hard mode. The mini-game keeps its own saved run in the same way, with its level, "
    "points, combo, lives and pace. Each game also keeps a table of its five best scores. That is the complete list of what it stores. None of it "
    "contains your name, your location or anything else that identifies you, and none of it is uploaded "
    "anywhere by the game. The file lives in the app’s private storage, where other apps can’t read it. "
    "Starting a new game overwrites the saved run, and uninstalling the app or clearing its data deletes "
    "the file and the high scores for good. Nothing in these files is shared with advertisers, and the "
    "advertising networks described later cannot read them.",
    # 3: no account, no personal data
    "You never need an account to play. There is no sign-in, no profile, no friends list and no chat, and "
    "the game never asks for your email address, phone number, contacts, photos, microphone or camera. "
    "{S} does not run its own analytics inside the game, does not track how long or how often you play and does not "
    "build any profile of you. We don’t receive crash reports or usage statistics from the game either. "
    "Because we collect no personal information through the game, we have nothing of yours to sell, rent "
    "or hand over, and nothing to lose in a data breach on our side. If you write to us, we use your "
    "message and your address only to answer you, and we delete the exchange once the matter is settled, "
    "unless the law requires us to keep it. We never add you to a mailing list without asking. Your high scores are yours alone and never leave the device. The game "
    "behaves identically for every player, whether you’ve played for five minutes or five months.",
    # 4: advertisements
    "The game is free because the app around it shows advertisements. Banners and full-screen ads appear "
    "at a few set moments, for example after the splash screen, between levels and while you play. These ads "
    "are delivered by third-party advertising networks, not by {S}. To choose and measure ads, the networks "
    "may collect information from your device, such as its advertising identifier, model, operating system, "
    "language, IP address and a rough location derived from it, and which ads you saw or tapped. They "
    "handle that data under their own privacy policies, which we don’t control, and they may use cookies or "
    "similar technology. You can reset your advertising identifier or opt out of personalised ads in your "
    "device’s settings at any time; you will still see ads, but they won’t be based on your interests. Tapping an ad "
    "may open a web page or the store. We have no access to the information the networks collect, and we "
    "receive no personal details from them.",
    # 5: store links, web pages, permissions
    "The More Games screen lists other games by {S}. Tapping one of their icons opens that game’s page in "
    "your device’s app store; the game itself only passes the store the name of the page, and nothing about "
    "you. From then on you are in the store app, and its operator’s terms and privacy policy apply to "
    "whatever you do there, including downloads and purchases. In the same way, ads or links that open a "
    "web page take you to a site run by someone else, with its own rules. The app asks for network access "
    "only so that ads can load and links can open; the game plays perfectly well offline, in which case no ads are "
    "shown at all. The game makes no in-app purchases and keeps no payment details. We don’t sell or "
    "transfer any data to other companies, and we don’t use the advertising networks’ data ourselves. Store "
    "and browser pages may use cookies and sign-ins of their own, which lie outside the game’s control. Please read their policies before you buy anything.",
    # 6: children, security, your choices
    "At {S} we want everyone to enjoy serving coffee and catching cupcakes, including younger players. The game "
    "has no chat, no sharing and no way to contact other players, and the game itself collects no personal "
    "information from anyone, children included. We ask the advertising networks we work with to treat "
    "requests from the app as coming from a general audience that may include children and to show only "
    "ads suitable for that audience, but their choices are governed by their own policies. If you are a "
    "parent or guardian and believe an ad network has gathered information about your child through the "
    "app, please contact us and we’ll gladly help you reach the network concerned. You can switch off ad "
    "personalisation on the device, limit network access for the app, or simply uninstall it, which removes "
    "every saved run and score. Parents can also restrict ads through the device’s family settings. We keep "
    "this policy short so that it’s easy to check from time to time.",
    # 7: changes and contact
    "We may update this policy when the app changes, for example if a new advertising network is added or a "
    "feature works differently. The current version is always the one shown here in the game, and we’ll "
    "change the date below whenever we make an update; important changes will also be mentioned in the "
    "store’s release notes. Continuing to play after an update means you accept the new version. If you "
    "have a question, a worry or a request about privacy, write to {S}, 12 Lantern Lane, Brightfield, or "
    "email support@lumostudio.example and a real person from our small team will answer within a "
    "few days. Please tell us which device you play on. Thank you for playing and for trusting us with "
    "your coffee breaks. Last updated: 1 March 2024.",
]

MORE_GAMES = [  # caption, icon, store package id
    ("Bubble Bakery", "more_bubble_bakery.png", "com.lumostudio.bubblebakery"),
    ("Taco Tower", "more_taco_tower.png", "com.lumostudio.tacotower"),
    ("Sushi Spin", "more_sushi_spin.png", "com.lumostudio.sushispin"),
    ("Pizza Pilot", "more_pizza_pilot.png", "com.lumostudio.pizzapilot"),
    ("Jelly Jump", "more_jelly_jump.png", "com.lumostudio.jellyjump"),
]

# Allowed lengths in characters (Unicode code points), per page.
PAGE_RANGES = [(964, 990)] * 6 + [(730, 755)]


def pages():
    return [p.replace("{S}", STUDIO).replace("{G}", GAME) for p in PAGES]


def main(check_only=False):
    texts = pages()
    bad = []
    for i, (t, (lo, hi)) in enumerate(zip(texts, PAGE_RANGES), 1):
        n = len(t)
        print("privacy_page%d: %d characters, %d words" % (i, n, len(t.split())))
        if not lo <= n <= hi or "\n" in t or NB not in t or "\u2019" not in t:
            bad.append(i)
    if bad:
        sys.exit("privacy pages out of range: %s" % bad)
    if check_only:
        return
    folder = os.path.join(ASSETS, "text")
    os.makedirs(folder, exist_ok=True)
    for i, t in enumerate(texts, 1):
        with open(os.path.join(folder, "privacy_page%d.txt" % i), "w", encoding="utf-8", newline="") as f:
            f.write(t)
    cfg = os.path.join(ASSETS, "config")
    os.makedirs(cfg, exist_ok=True)
    with open(os.path.join(cfg, "moregames.tsv"), "w", encoding="utf-8", newline="") as f:
        f.write("".join("%s\t%s\t%s\n" % row for row in MORE_GAMES))


if __name__ == "__main__":
    main(check_only="--check" in sys.argv)
