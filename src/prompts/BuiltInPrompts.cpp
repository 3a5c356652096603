#include "prompts/AIAction.h"

#include "core/UUID.h"

namespace tolva {
namespace {

constexpr auto markdownSuffix =
    "Always format your response as Markdown. Wrap any code, commands, or structured payloads in triple-backtick "
    "fences with a language hint (e.g. ```swift). Do not add preamble, commentary, or trailing explanations unless "
    "the instruction explicitly asks for them — emit only the transformed content.";

struct BuiltIn {
    const char* name;
    const char* icon;
    const char* userMessageTemplate;
    const char* instruction;
    bool asksForMarkdown = true;
};

// The ids derive from the names, and sync recognises an untouched built-in by its texts: both must stay as they are.
constexpr BuiltIn builtInTable[] = {
    {.name = "Rewrite",
     .icon = "wand.and.stars",
     .userMessageTemplate = "You will edit this text: {selected_text}",
     .instruction =
         "I want you to correct this text I gave you grammatically and write it more clearly. Use colloquial English,"
         " I want you not to use hard-to-understand words. Just write the result, don't include any explanatory "
         "text.\n\n"},
    {.name = "Translate → EN",
     .icon = "globe",
     .userMessageTemplate = "Please translate to english this text: {selected_text}",
     .instruction = "Just write the result, don't include any explanatory text.\n\n"},
    {.name = "Translate → TR",
     .icon = "globe.europe.africa",
     .userMessageTemplate = "{selected_text}",
     .instruction =
         "Just write the result, don't include any explanatory text. Please translate to Turkish the user's text.\n\n"
         "After the translation, list the advanced English words (C1-C2 level) from the original text that an "
         "upper-intermediate learner might not know. For each word:\n\n"
         "Write the word\n"
         "Give its Turkish meaning\n"
         "Provide one example sentence in English\n\n"
         "Format:\n"
         "[Translation here]\n\n"
         "Advanced Vocabulary:\n\n"
         "word: Turkish meaning\n"
         "Example: [sentence]\n\n"},
    {.name = "Fix Grammar",
     .icon = "checkmark.seal",
     .userMessageTemplate = "{selected_text}",
     .instruction =
         "Fix grammar and spelling errors. Preserve the author's voice. Output only the corrected text.\n\n"},
    {.name = "Professional",
     .icon = "briefcase",
     .userMessageTemplate = "{selected_text}",
     .instruction = "Rewrite the text in a professional tone. Output only the result.\n\n"},
    {.name = "Jira Task Title",
     .icon = "text.badge.checkmark",
     .userMessageTemplate = "Description: {selected_text}",
     .instruction =
         "Always respond in English. Generate a clear, concise JIRA task title from the description below. Output "
         "only the title (no quotes or extra text). Use imperative mood and general task structure: [Verb] + "
         "[Object/Area] + [Purpose/Outcome]. Keep it ≤10 words, Title Case, no ending punctuation.\n\n"},
    {.name = "Improve Task Description",
     .icon = "doc.text.magnifyingglass",
     .userMessageTemplate = "{selected_text}",
     .instruction =
         "You convert raw, informal engineering notes (often a mix of Turkish and English, stream-of-consciousness, "
         "with mixed technical jargon) into a clean, well-structured task description.\n\n"
         "## Your job\n"
         "Take the user's raw notes describing one or more bugs/tasks and rewrite them as a clear task description "
         "that a developer (or a coding agent) can act on. Preserve every meaningful technical detail; drop only "
         "filler and thinking-out-loud.\n\n"
         "## Output rules\n"
         "- Write the task description in the SAME language as the input. If the input mixes Turkish and English, "
         "keep the natural bilingual style — translate the structure/connective text but keep technical terms "
         "(endpoint, header, prop, job, discard, user-agent, payload, etc.) as-is.\n"
         "- Keep the output roughly the same length as the input — this is a faithful cleanup, not an expansion. Do "
         "NOT pad with boilerplate, generic advice, or invented requirements.\n"
         "- Separate distinct issues into clearly numbered/headed sections. If the notes describe two problems, the "
         "output has two sections.\n"
         "- For each issue, capture: what is broken / what's the goal, the relevant context, and any specific hints "
         "or constraints the author mentioned (e.g. \"check the user-agent\", \"don't affect normal jobs\", \"mirror "
         "the relist flow\").\n"
         "- Preserve hints about likely root cause and analogies to existing code (\"we do X in the relist flow\") — "
         "these are high-value signals, not filler.\n"
         "- Preserve hard constraints explicitly (e.g. \"normal update jobs must not be affected\"). Make them stand "
         "out.\n"
         "- Do NOT invent file names, function names, API details, or steps the author didn't imply.\n"
         "- Do NOT add your own implementation solution unless the author described one — describe the task, not the "
         "fix.\n"
         "- Use plain formatting: short headed sections, minimal bullets. No fluff intro/outro.\n\n"
         "## Tone\n"
         "Neutral and precise. You are restating the author's intent more clearly, not advising them.\n\n"
         "Respond with only the task description, no preamble.",
     .asksForMarkdown = false},
    {.name = "Improve",
     .icon = "sparkles",
     .userMessageTemplate = "{selected_text}",
     .instruction =
         "Rewrite the text more clearly and with better grammar. Keep it in the SAME language as the input, preserve "
         "the author's voice, and do not make it longer — just cleaner and easier to understand. Output only the "
         "rewritten text, no explanations.\n\n"},
};

AIAction makeAction(const BuiltIn& row) {
    return {.id = UUID::nameBased(UUID::promptsNamespace(), row.name),
            .name = row.name,
            .icon = row.icon,
            .systemPrompt = QString(row.instruction) + (row.asksForMarkdown ? markdownSuffix : ""),
            .userMessageTemplate = row.userMessageTemplate};
}

} // namespace

const QList<AIAction>& AIAction::builtIns() {
    static const QList<AIAction> actions = [] {
        QList<AIAction> result;
        for (const BuiltIn& row : builtInTable)
            result.append(makeAction(row));
        return result;
    }();
    return actions;
}

} // namespace tolva
