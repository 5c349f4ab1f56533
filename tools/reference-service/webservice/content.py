"""What the service publishes: terms of use, privacy notice, security questions, the games of the
platform, and the wrong answers that recovery lists show beside the right one.

Texts come in Spanish, English and French. Requests carry no language of their own, so texts that
the client shows as they come (questions, recovery answers and messages) follow the request's
Accept-Language header, and the service's default language without one: Spanish, the platform's
first language, unless the command line chooses another.
"""

LANGUAGES = ("es", "en", "fr")
DEFAULT_LANGUAGE = "es"

TERMS = {
    "es": (
        "Términos de uso\n\n"
        "Sumas y los demás juegos de la plataforma son para niñas y niños, acompañados por una "
        "persona adulta que crea la cuenta o la autoriza.\n\n"
        "La cuenta es personal. El nombre de usuario no debe ser el nombre real completo del niño ni "
        "contener datos de contacto.\n\n"
        "Los juegos se pueden usar sin conexión; cuando hay conexión, el avance del juego se guarda "
        "en la plataforma para no perderlo al cambiar de dispositivo.\n\n"
        "Una persona adulta puede borrar la cuenta en cualquier momento desde la pantalla de inicio "
        "de sesión; con ella se borran el avance guardado y los trofeos."
    ),
    "en": (
        "Terms of use\n\n"
        "Sumas and the other games of the platform are made for children, with a grown-up who "
        "creates or approves the account.\n\n"
        "The account is personal. The user name should not be the child's full real name and must "
        "not contain contact details.\n\n"
        "The games work offline; when there is a connection, game progress is kept on the platform "
        "so that it is not lost when the device changes.\n\n"
        "A grown-up can delete the account at any time from the sign-in screen; the saved progress "
        "and the trophies are deleted with it."
    ),
    "fr": (
        "Conditions d'utilisation\n\n"
        "Sumas et les autres jeux de la plateforme sont faits pour les enfants, avec un adulte qui "
        "crée ou autorise le compte.\n\n"
        "Le compte est personnel. Le nom d'utilisateur ne doit pas être le vrai nom complet de "
        "l'enfant ni contenir de coordonnées.\n\n"
        "Les jeux fonctionnent hors connexion ; quand il y a une connexion, la progression est "
        "gardée sur la plateforme pour ne pas la perdre en changeant d'appareil.\n\n"
        "Un adulte peut supprimer le compte à tout moment depuis l'écran de connexion ; la "
        "progression enregistrée et les trophées sont supprimés avec lui."
    ),
}

PRIVACY = {
    "es": (
        "Aviso de privacidad\n\n"
        "Guardamos solo lo necesario para jugar: el nombre de usuario, la edad y el género que se "
        "escriben al registrarse, la contraseña (cifrada, nunca en texto legible), la respuesta "
        "secreta junto con las opciones que se muestran para recuperar la contraseña, y el "
        "registro de las partidas con el avance del juego.\n\n"
        "Usamos estos datos para guardar el avance, contar los trofeos y recuperar la contraseña. "
        "No los vendemos ni los compartimos, y no mostramos publicidad personalizada.\n\n"
        "Al borrar la cuenta se borran todos sus datos."
    ),
    "en": (
        "Privacy notice\n\n"
        "We keep only what play needs: the user name, age and gender given at registration, the "
        "password (hashed, never readable), the secret answer with the choices shown when the "
        "password is recovered, and the record of the game sessions with the game's progress.\n\n"
        "We use this data to keep the progress, count the trophies and recover the password. We "
        "neither sell nor share it, and we show no personalised advertising.\n\n"
        "Deleting the account deletes all of its data."
    ),
    "fr": (
        "Avis de confidentialité\n\n"
        "Nous ne gardons que ce qu'il faut pour jouer : le nom d'utilisateur, l'âge et le genre "
        "donnés à l'inscription, le mot de passe (chiffré, jamais lisible), la réponse secrète avec "
        "les choix montrés pour retrouver le mot de passe, et le relevé des parties avec la "
        "progression du jeu.\n\n"
        "Nous utilisons ces données pour garder la progression, compter les trophées et retrouver "
        "le mot de passe. Nous ne les vendons ni ne les partageons, et nous n'affichons aucune "
        "publicité personnalisée.\n\n"
        "Supprimer le compte supprime toutes ses données."
    ),
}

# The four security questions, by id, in the order of the registration panel's built-in lists.
QUESTIONS = {
    1: {"es": "¿Cuál es el nombre de tu mamá?", "en": "What is your mom's name?",
        "fr": "Comment s'appelle ta maman ?"},
    2: {"es": "¿Cuál es el nombre de tu papá?", "en": "What is your dad's name?",
        "fr": "Comment s'appelle ton papa ?"},
    3: {"es": "¿Qué nombre le pondrías a tu mascota?", "en": "How would you name your pet?",
        "fr": "Comment appellerais-tu ton animal de compagnie ?"},
    4: {"es": "¿Cuál es el nombre de tu escuela?", "en": "What's the name of your school?",
        "fr": "Quel est le nom de ton école ?"},
}

# Plausible answers to each question, from which recovery lists draw wrong candidates beside the
# answers other accounts registered; names read the same in every language.
PLAUSIBLE_ANSWERS = {
    1: ["María", "Ana", "Lucía", "Carmen", "Sofía", "Laura", "Rosa", "Elena", "Patricia", "Isabel",
        "Gabriela", "Verónica", "Claudia", "Adriana", "Silvia", "Mónica", "Teresa", "Beatriz",
        "Alejandra", "Daniela", "Paola", "Lorena", "Julia", "Marisol"],
    2: ["José", "Juan", "Carlos", "Luis", "Pedro", "Miguel", "Jorge", "Antonio", "Francisco",
        "Manuel", "Javier", "Ricardo", "Fernando", "Alejandro", "Roberto", "Eduardo", "Raúl",
        "Sergio", "Andrés", "Óscar", "Arturo", "Héctor", "Pablo", "Rafael"],
    3: ["Luna", "Max", "Rocky", "Michi", "Toby", "Canela", "Bobby", "Nube", "Firulais", "Manchas",
        "Pelusa", "Chispa", "Coco", "Lola", "Simba", "Kira", "Bruno", "Nala", "Oreo", "Galleta",
        "Pirata", "Bigotes", "Tom", "Mía"],
    4: ["Benito Juárez", "Miguel Hidalgo", "Sor Juana", "Vasconcelos", "Niños Héroes",
        "Emiliano Zapata", "Morelos", "Gabriela Mistral", "Cuauhtémoc", "Leona Vicario",
        "Josefa Ortiz", "Ignacio Allende", "Nezahualcóyotl", "Lázaro Cárdenas", "Simón Bolívar",
        "José Martí", "Amado Nervo", "Octavio Paz", "Revolución", "Independencia", "Reforma",
        "Pípila", "Francisco Villa", "Venustiano Carranza"],
}
CANDIDATES_PER_LIST = 4

# Genders as the registration form numbers them (1 boy, 2 girl); 3 means not asked.
GENDERS = {
    1: {"es": "Niño", "en": "Boy", "fr": "Garçon"},
    2: {"es": "Niña", "en": "Girl", "fr": "Fille"},
}

# The games of the platform. Id 0 is this game: the client's "platform.gameId" defaults to 0.
GAMES = [
    {"id": 0, "slug": "sumas", "title": "Sumas", "brief": "Suma números para llegar a la meta.",
     "colour": (46, 134, 222), "shape": "plus"},
    {"id": 101, "slug": "restas", "title": "Restas", "brief": "Quita números hasta llegar a cero.",
     "colour": (231, 76, 60), "shape": "minus"},
    {"id": 102, "slug": "formas", "title": "Formas", "brief": "Encuentra la forma que falta.",
     "colour": (39, 174, 96), "shape": "circle"},
    {"id": 103, "slug": "letras", "title": "Letras", "brief": "Forma palabras con las letras.",
     "colour": (243, 156, 18), "shape": "square"},
]

NO_NEW_VERSION = "No hay version nueva"
NEW_VERSION = "Hay una version nueva"


def language_of(accept_language, default=DEFAULT_LANGUAGE):
    """The service's language that an Accept-Language value prefers, or default."""
    best, best_weight = default, 0.0
    for item in (accept_language or "").split(","):
        tag, _, params = item.strip().partition(";")
        code = tag.strip().lower().split("-")[0]
        weight = 1.0
        params = params.strip()
        if params.startswith("q="):
            try:
                weight = float(params[2:])
            except ValueError:
                weight = 0.0
        if code in LANGUAGES and weight > best_weight:
            best, best_weight = code, weight
    return best


def game_by_id(game_id):
    """The catalogue entry of a game id, or None."""
    for game in GAMES:
        if game["id"] == game_id:
            return game
    return None


def game_by_slug(slug):
    """The catalogue entry of a game's short name, or None."""
    for game in GAMES:
        if game["slug"] == slug:
            return game
    return None
