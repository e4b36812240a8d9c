<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ProjectItemWidget</name>
    <message>
        <source>Open project-tooltip</source>
        <translation>Open this project</translation>
    </message>
    <message>
        <source>Rename project-tooltip</source>
        <translation>Rename this project</translation>
    </message>
    <message>
        <source>Delete project-tooltip</source>
        <translation>Remove this project from the list (its folder is kept under a name starting with &quot;~&quot;)</translation>
    </message>
</context>
</TS>
